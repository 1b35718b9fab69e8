#!/usr/bin/env python3
"""Finds the program's wave files, whole and sample for sample, in a recording of the sound
card (a null sink's monitor: 16-bit stereo at 44.1 kHz, raw).

Usage: sounds_heard.py <recording.raw> <program folder> <name>=<least count> ...
Prints how often each sound was heard; exits 1 when one was heard fewer times than asked.

A sound counts as heard when everything from its first 10 ms to its very last sample is in
the recording, unchanged: the sound server plays a mono 44.1 kHz file to both channels of a
44.1 kHz sink at full volume, so nothing may differ. The first 10 ms are left out because a
monitor hands its recorder the first few milliseconds of a new stream only in part (up to
the recorder's latency: --latency-msec=5). A sound cut short, dropped, or mixed with another
is not counted.
"""
import array
import sys
import wave

RATE = 44100
SKIPPED = RATE // 100  # 10 ms


def samples_of(path):
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            sys.exit(f"{path}: not 16-bit mono at {RATE} Hz")
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    return data


def times_heard(channel, sound):
    """How often sound (after its first SKIPPED samples) lies in channel, at whole samples."""
    needle = sound[SKIPPED:].tobytes() if len(sound) > 2 * SKIPPED else sound[len(sound) // 2:].tobytes()
    count, at = 0, channel.find(needle)
    while at >= 0:
        if at % 2 == 0:
            count += 1
            at = channel.find(needle, at + len(needle))
        else:
            at = channel.find(needle, at + 1)
    return count


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    recording = array.array("h")
    with open(sys.argv[1], "rb") as f:
        recording.frombytes(f.read())
    if sys.byteorder != "little":
        recording.byteswap()
    left, right = recording[0::2], recording[1::2]
    seconds = len(left) / RATE
    failed = False
    report = []
    for want in sys.argv[3:]:
        name, least = want.split("=")
        sound = samples_of(f"{sys.argv[2]}/{name}")
        heard = times_heard(left.tobytes(), sound)
        heard_right = times_heard(right.tobytes(), sound)
        report.append(f"{name} {heard}x")
        if min(heard, heard_right) < int(least):
            failed = True
            print(f"FAIL: {name} heard whole {heard}x (left) / {heard_right}x (right), "
                  f"at least {least}x expected ({seconds:.1f} s recorded)", file=sys.stderr)
    print(f"heard whole on the sink ({seconds:.1f} s recorded): " + ", ".join(report))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
