#!/usr/bin/env python3
"""Synthesises the game's five sounds as 16-bit PCM mono wave files at 44.1 kHz.

Usage: make_sounds.py <data folder>

Every sound is built from sines and filtered noise, shaped by envelopes, then scaled so that
its peak sits at a modest level well below full scale: the sounds play hundreds of times a
game and must never grate or clip. The noise comes from a seeded generator, so the files are
the same on every run.
"""
import math
import random
import struct
import sys
import wave

RATE = 44100


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(into, sound, at_seconds, gain=1.0):
    """Adds `sound` into `into` starting at `at_seconds`, growing `into` as needed."""
    start = int(round(at_seconds * RATE))
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += gain * v


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=None, vibrato=0.0):
    """A note of the given partials (multiple, weight); `decay` is the time constant of an
    exponential fade, None for a held note that only fades at its very end."""
    n = int(round(seconds * RATE))
    out = []
    phase = [0.0] * len(partials)
    release = min(0.03, seconds / 4)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            env *= math.exp(-t / decay)
        tail = seconds - t
        if tail < release:
            env *= tail / release
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.15))
        v = 0.0
        for k, (mult, weight) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            v += weight * math.sin(phase[k])
        out.append(env * v)
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass filter."""
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples)
    return [v * peak / top for v in samples]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples)
        w.writeframes(frames)


NOTE = {"A4": 440.0, "C5": 523.25, "E5": 659.26, "G5": 783.99, "A5": 880.0, "C6": 1046.5,
        "E6": 1318.5, "G6": 1568.0, "C4": 261.63, "G4": 392.0, "E4": 329.63}

BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))
BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))


def start_sound():
    """A short bright fanfare: three quick rising notes, then a held chord."""
    out = silence(1.0)
    for i, name in enumerate(("C5", "E5", "G5")):
        mix(out, tone(NOTE[name], 0.13, BRASS, attack=0.008), 0.12 * i, 0.8)
    mix(out, tone(NOTE["C6"], 0.62, BRASS, attack=0.01, decay=0.45, vibrato=0.004), 0.36, 0.9)
    for name in ("C5", "E5", "G5"):
        mix(out, tone(NOTE[name], 0.62, BRASS, attack=0.02, decay=0.4), 0.36, 0.35)
    mix(out, tone(NOTE["C4"], 0.62, ((1, 1.0), (2, 0.3)), attack=0.02, decay=0.4), 0.36, 0.5)
    return normalise(out[:int(RATE * 0.98)], 0.45)


def click_sound():
    """A crisp tick: a very short high blip over a breath of noise."""
    rng = random.Random(7)
    n = int(0.045 * RATE)
    noise = [rng.uniform(-1, 1) * math.exp(-i / (0.004 * RATE)) for i in range(n)]
    blip = tone(2400.0, 0.045, ((1, 1.0), (1.5, 0.3)), attack=0.0005, decay=0.006)
    out = [0.6 * a + 0.5 * b for a, b in zip(blip, noise)]
    return normalise(out, 0.35)


def modosu_sound():
    """A soft falling pair of notes: the attempt goes back."""
    soft = ((1, 1.0), (2, 0.18), (3, 0.06))
    out = silence(0.3)
    mix(out, tone(NOTE["E5"], 0.14, soft, attack=0.01, decay=0.12), 0.0)
    mix(out, tone(NOTE["A4"], 0.16, soft, attack=0.01, decay=0.1), 0.13)
    return normalise(out[:int(RATE * 0.3)], 0.32)


def seikai_sound():
    """A bright rising chime of three bell notes that ring into each other."""
    out = silence(0.6)
    for i, name in enumerate(("C6", "E6", "G6")):
        mix(out, tone(NOTE[name], 0.6 - 0.08 * i, BELL, attack=0.002, decay=0.18), 0.08 * i)
    mix(out, tone(NOTE["C6"] * 2, 0.36, BELL, attack=0.002, decay=0.12), 0.24, 0.4)
    return normalise(out[:int(RATE * 0.6)], 0.42)


def bomb_sound():
    """A muffled boom: low-passed noise and a falling low sine, both dying away."""
    rng = random.Random(11)
    n = int(1.0 * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    noise = lowpass(lowpass(lowpass(noise, 220.0), 220.0), 400.0)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.006) * math.exp(-t / 0.28)
        freq = 38.0 + 52.0 * math.exp(-t / 0.15)
        phase += 2 * math.pi * freq / RATE
        tail = min(1.0, (1.0 - t) / 0.05)
        out.append(env * tail * (6.0 * noise[i] + 0.55 * math.sin(phase)))
    return normalise(out, 0.55)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_sounds.py <data folder>")
    folder = sys.argv[1]
    for name, make in (("start", start_sound), ("click", click_sound), ("modosu", modosu_sound),
                       ("seikai", seikai_sound), ("bomb", bomb_sound)):
        samples = make()
        write(f"{folder}/{name}.wav", samples)
        print(f"{name}.wav {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
