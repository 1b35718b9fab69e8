// The five sounds through Web Audio: one at a time, each request cancelling the sound playing.
// Browsers let a page sound only after a gesture, so the context starts at the splash's click;
// between sounds it is suspended.
export class Sound {
  constructor() {
    this.context = null;
    this.buffers = new Map();  // lower-case name -> Promise<AudioBuffer|null>
    this.playing = null;
  }

  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === "suspended") this.context.resume();
  }

  load(name) {
    // Names are matched without regard to case ("Modosu.wav" is modosu.wav).
    const key = name.toLowerCase();
    if (!this.buffers.has(key)) {
      const loading = fetch(`data/${key}`)
        .then((r) => (r.ok ? r.arrayBuffer() : null))
        .then((bytes) => (bytes && this.context ? this.context.decodeAudioData(bytes) : null))
        .catch(() => null);  // a missing sound is silence
      this.buffers.set(key, loading);
    }
    return this.buffers.get(key);
  }

  play(name) {
    if (this.playing) {
      try { this.playing.stop(); } catch (_) { /* already ended */ }
      this.playing = null;
    }
    if (!name || !this.context) return;
    const request = {};
    this.request = request;
    this.load(name).then((buffer) => {
      if (!buffer || this.request !== request) return;  // a newer request came first
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      // A running context keeps the browser's audio thread busy: it runs only while a sound does.
      source.onended = () => {
        if (this.playing !== source) return;
        this.playing = null;
        this.context.suspend().catch(() => {});
      };
      if (this.context.state === "suspended") this.context.resume().catch(() => {});
      source.start();
      this.playing = source;
    });
  }
}
