// The record tables in the browser's storage, in the record files' own text; and carrying
// them to and from the desktop as its CP932 files.
// The third is the notebook of idioms (熟語帳), kept and carried with them.
const KEYS = ["nemoka/nemoka.log", "nemoka/Kiroku.log", "nemoka/Jukugo.log"];
export const FILE_NAMES = ["nemoka.log", "Kiroku.log", "Jukugo.log"];

// How many saves this browser has made, kept beside each copy of the records: at the next start
// the copy with the higher count is the newer.
const COUNT_KEY = "nemoka/saves";

function localGet(key) {
  try {
    return localStorage.getItem(key);
  } catch (_) {
    return null;
  }
}

// A storage that never answers must not hold up the page: after ms, fallback.
function within(promise, ms, fallback) {
  return Promise.race([promise, new Promise((ok) => setTimeout(() => ok(fallback), ms))]);
}

// The records also go to IndexedDB: a transaction with strict durability completes only once it
// is on the disk, while localStorage reaches the disk seconds later, and a browser killed in
// between (as a phone kills a hidden one) would bring back the records before the save.
let database = null;
function openDatabase() {
  if (!database) {
    database = new Promise((ok, fail) => {
      const request = indexedDB.open("nemoka", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("records");
      request.onsuccess = () => ok(request.result);
      request.onerror = () => fail(request.error);
      request.onblocked = () => fail(new Error("blocked"));
    }).catch(() => null);
  }
  return database;
}

function durableRead(db) {
  return new Promise((ok) => {
    try {
      const store = db.transaction("records", "readonly").objectStore("records");
      const got = [...KEYS, COUNT_KEY].map((key) => store.get(key));
      store.transaction.oncomplete = () => ok(got.map((r) => r.result));
      store.transaction.onerror = store.transaction.onabort = () => ok(null);
    } catch (_) {
      ok(null);
    }
  });
}

// Both stored records' texts ("" where none), from the newer of the two copies.
export async function loadStored() {
  const local = KEYS.map((key) => localGet(key) ?? "");
  const db = await within(openDatabase(), 3000, null);
  const durable = db ? await within(durableRead(db), 3000, null) : null;
  if (!durable || !(Number(durable[KEYS.length]) > (Number(localGet(COUNT_KEY)) || 0))) return local;
  const texts = KEYS.map((_, which) => durable[which] ?? local[which]);
  try {  // the quick copy catches up, so what the page does with it later sees the newer records
    KEYS.forEach((key, which) => localStorage.setItem(key, texts[which]));
    localStorage.setItem(COUNT_KEY, String(durable[KEYS.length]));
  } catch (_) { /* it stays behind: the durable copy still wins at the next start */ }
  return texts;
}

// Why the browser's storage cannot keep the records ("" when it can): blocked by the browser's
// settings, or full. Asked before the game starts, so the player hears of it first.
export function storageProblem() {
  const probe = "nemoka/probe";
  try {
    localStorage.setItem(probe, "1");
    localStorage.removeItem(probe);
    return "";
  } catch (e) {
    return e && e.name === "QuotaExceededError" ? "保存できる場所がいっぱいです" : "ブラウザーの設定で保存が止められています";
  }
}

// Keys whose stored record this page must not store over: one that could not be read and could
// not be kept aside either.
const refused = new Set();

// A stored record the game cannot read is never overwritten: it is kept under a name of the
// day (the desktop's rule, "nemoka/nemoka.log.unreadable-20261213", never over an older one)
// and the game starts with an empty table for it. Returns the name it was kept under, or
// "" when the storage refused the copy: the record then stays where it is, and this page never
// stores over it.
export function keepAside(game, which) {
  const day = new Date();
  const stamp = `${day.getFullYear()}${String(day.getMonth() + 1).padStart(2, "0")}${String(day.getDate()).padStart(2, "0")}`;
  try {
    let name = "";
    for (let n = 1; !name || localStorage.getItem(name) !== null; ++n) name = `nemoka/${game.asideName(which, stamp, n)}`;
    localStorage.setItem(name, localStorage.getItem(KEYS[which]) ?? "");
    localStorage.removeItem(KEYS[which]);
    return name;
  } catch (_) {
    refused.add(KEYS[which]);
    return "";
  }
}

// Keeps both tables as the game would write them now: at once in localStorage, and in
// IndexedDB, whose promise says whether the records are on the disk. Resolves false when
// neither storage took them.
export function storeRecords(game) {
  const texts = KEYS.map((key, which) => (refused.has(key) ? null : game.recordText(which)));
  const count = (Number(localGet(COUNT_KEY)) || 0) + 1;
  let local = true;
  try {
    KEYS.forEach((key, which) => { if (texts[which] !== null) localStorage.setItem(key, texts[which]); });
    localStorage.setItem(COUNT_KEY, String(count));
  } catch (_) {
    local = false;
  }
  return within(openDatabase().then((db) => new Promise((ok) => {
    if (!db) return ok(local);
    try {
      const tx = db.transaction("records", "readwrite", { durability: "strict" });
      // A record left alone is not the durable copy's to bring back either.
      KEYS.forEach((key, which) => {
        if (texts[which] !== null) tx.objectStore("records").put(texts[which], key);
        else tx.objectStore("records").delete(key);
      });
      tx.objectStore("records").put(count, COUNT_KEY);
      tx.oncomplete = () => ok(true);
      tx.onerror = tx.onabort = () => ok(local);
    } catch (_) {
      ok(local);
    }
  })), 5000, local);
}

export function exportLinks(game) {
  const links = ["export-best", "export-plays", "export-notebook"].map((id) => document.getElementById(id));
  for (const which of [0, 1, 2]) {
    const a = links[which];
    if (a.href.startsWith("blob:")) URL.revokeObjectURL(a.href);
    a.href = URL.createObjectURL(new Blob([game.recordBytes(which)], { type: "application/octet-stream" }));
    a.download = FILE_NAMES[which];
  }
}

// Checks every file first; replaces the tables only when all are good. "" or the reason.
export async function importFiles(game, files) {
  game.importDrop();
  for (const file of files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const problem = game.importStage(bytes);
    if (problem) {
      game.importDrop();
      return `${file.name}: ${problem}`;
    }
  }
  game.importCommit();
  return (await storeRecords(game)) ? "" : "記録をこのブラウザーに保存できませんでした。";
}
