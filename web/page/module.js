// The game module: loads it, and calls its exports. A call that may wait for the player (a
// modal window) is awaited; the timers' calls go on meanwhile, as on the desktop.
import createNemoka from "./nemoka.js";

export class Game {
  constructor(module) {
    this.module = module;
    this.waiting = 0;    // calls of the module waiting inside a modal window
    this.deferred = [];  // clock ticks that came meanwhile
  }

  static async load(page) {
    const module = await createNemoka({ page, print: () => {}, printErr: (text) => console.warn(text) });
    return new Game(module);
  }

  // A call that may open a modal window: resolves when the handler has run to its end.
  // While one call waits inside a modal window, another that might wait too (a clock tick
  // that runs out the clock, say) cannot start: the module can wait in one place only. Such
  // calls wait their turn and are then made one by one, none lost, as they came.
  call(name, types = [], args = []) {
    if (this.waiting > 0) return new Promise((resolve) => this.deferred.push({ name, types, args, resolve }));
    return this.run(name, types, args);
  }

  async run(name, types, args) {
    this.waiting += 1;
    try {
      return await this.module.ccall(name, "string", types, args, { async: true });
    } finally {
      this.waiting -= 1;
      const next = this.waiting === 0 ? this.deferred.shift() : null;
      if (next) next.resolve(this.run(next.name, next.types, next.args));
    }
  }

  // A call that never waits: made at once, even while another waits inside a modal window.
  // (ccall would take it for the waiting call's resumption.)
  now(name, returns, types = [], args = []) {
    const m = this.module;
    const owned = [];
    const values = args.map((value, i) => {
      if (types[i] !== "string") return value;
      const size = m.lengthBytesUTF8(value) + 1;
      const at = m._malloc(size);
      m.stringToUTF8(value, at, size);
      owned.push(at);
      return at;
    });
    try {
      const result = m["_" + name](...values);
      return returns === "string" ? m.UTF8ToString(result) : result;
    } finally {
      for (const at of owned) m._free(at);
    }
  }

  // The clocks go on under a modal window, as on the desktop: a tick that cannot open a window
  // of its own runs at once; the one that might (the last second's) waits its turn.
  tick(handler) {
    const timer = handler === "Timer1_Timer" ? 1 : handler === "Timer2_Timer" ? 2 : 0;
    if (timer && this.waiting > 0 && !this.deferred.length && this.now("nemoka_tick_now", "number", ["number"], [timer])) {
      return Promise.resolve();
    }
    return this.event(handler);
  }

  // A click, a menu choice or a timer's tick, by its handler's name (Cmd1_Click, Timer2_Timer …),
  // sent as the number the module's table gives it. A name the table lacks is the page's fault:
  // an error, never an event quietly lost.
  event(handler) {
    this.events ??= JSON.parse(this.now("nemoka_design", "string")).events;
    const number = Object.prototype.hasOwnProperty.call(this.events, handler) ? this.events[handler] : undefined;
    if (!Number.isInteger(number)) throw new Error(`no such event: ${handler}`);
    return this.call("nemoka_event", ["number"], [number]).then((problem) => {
      if (problem) throw new Error(problem);
    });
  }
  cardPress(index, button) { return this.call("nemoka_card_press", ["number", "number"], [index, button]); }
  boardPress(x, y, button) { return this.call("nemoka_board_press", ["number", "number", "number"], [x, y, button]); }
  spriteTick() { this.now("nemoka_sprite_tick", null); }

  summary() { return JSON.parse(this.now("nemoka_summary", "string")); }
  cardToward(from, arrow) { return this.now("nemoka_card_toward", "number", ["number", "number"], [from, arrow]); }
  cursorAfterChange(at) { return this.now("nemoka_cursor_after_change", "number", ["number"], [at]); }
  cursorLine(card) { return this.now("nemoka_cursor_line", "string", ["number"], [card]); }

  meaningTyped(text) { this.now("nemoka_meaning_typed", null, ["string"], [text]); }
  meaningPick(item) { this.now("nemoka_meaning_pick", null, ["string"], [item]); }
  meaningDone() { this.now("nemoka_meaning_done", null); }
  meaningHidden() { this.now("nemoka_meaning_hidden", null); }
  markEnded() { this.now("nemoka_mark_ended", null); }

  // The files the game reads, into the module's own folder.
  putData(name, bytes) {
    const fs = this.module.FS;
    try { fs.mkdir("/data"); } catch (_) { /* there already */ }
    fs.writeFile("/data/" + name, bytes);
  }
  // Passed with its length, so that a NUL inside the text is kept.
  putRecord(which, text) {
    const fs = this.module.FS;
    try { fs.mkdir("/records"); } catch (_) { /* there already */ }
    const bytes = new TextEncoder().encode(text);
    const at = this.module._malloc(Math.max(1, bytes.length));
    this.module.HEAPU8.set(bytes, at);
    try {
      return this.now("nemoka_put_record", "string", ["number", "number", "number"], [which, at, bytes.length]);
    } finally {
      this.module._free(at);
    }
  }
  // The name a stored record that cannot be read is kept under: stamp YYYYMMDD, n from 1.
  asideName(which, stamp, n) {
    return this.now("nemoka_aside_name", "string", ["number", "string", "number"], [which, stamp, n]);
  }
  start(seed) { return this.now("nemoka_start", "string", ["number"], [seed]); }

  // A record file as the game would write it now: its text, or its CP932 bytes.
  recordText(which) {
    const at = this.now("nemoka_record", "number", ["number", "number"], [which, 1]);
    const size = this.now("nemoka_returned_size", "number");
    return new TextDecoder().decode(this.module.HEAPU8.subarray(at, at + size));
  }
  recordBytes(which) {
    const at = this.now("nemoka_record", "number", ["number", "number"], [which, 0]);
    const size = this.now("nemoka_returned_size", "number");
    return this.module.HEAPU8.slice(at, at + size);
  }

  // An import: "" when the file was accepted (kept aside until commit), else why not.
  importStage(bytes) {
    const at = this.module._malloc(Math.max(1, bytes.length));
    this.module.HEAPU8.set(bytes, at);
    try {
      return this.now("nemoka_import_stage", "string", ["number", "number"], [at, bytes.length]);
    } finally {
      this.module._free(at);
    }
  }
  // The notebook window's rows, the chosen idiom's meaning, and the practice choice.
  notebookRows(sort, filter) {
    return JSON.parse(this.now("nemoka_notebook_rows", "string", ["number", "number"], [sort, filter]));
  }
  notebookMeaning(index) { return this.now("nemoka_notebook_meaning", "string", ["number"], [index]); }
  practice(on = -1) { return this.now("nemoka_practice", "number", ["number"], [on]) === 1; }

  importCommit() { this.now("nemoka_import_commit", null); }
  importDrop() { this.now("nemoka_import_drop", null); }
}
