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

  tick(handler) { return this.event(handler); }

  event(handler) { return this.call("nemoka_event", ["string"], [handler]); }
  cardPress(index, button) { return this.call("nemoka_card_press", ["number", "number"], [index, button]); }
  boardPress(button) { return this.call("nemoka_board_press", ["number"], [button]); }
  spriteTick() { this.now("nemoka_sprite_tick", null); }

  summary() { return JSON.parse(this.now("nemoka_summary", "string")); }
  cardToward(from, arrow) { return this.now("nemoka_card_toward", "number", ["number", "number"], [from, arrow]); }
  cursorAfterChange(at) { return this.now("nemoka_cursor_after_change", "number", ["number"], [at]); }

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
  putRecord(which, text) {
    const fs = this.module.FS;
    try { fs.mkdir("/records"); } catch (_) { /* there already */ }
    return this.now("nemoka_put_record", "string", ["number", "string"], [which, text]);
  }
  start(seed) { return this.now("nemoka_start", "string", ["number"], [seed]); }

  // A record file as the game would write it now: its text, or its CP932 bytes.
  recordText(which) { return this.now("nemoka_record", "string", ["number", "number"], [which, 1]); }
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
