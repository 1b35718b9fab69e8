// The record tables in the browser's storage, in the record files' own text; and carrying
// them to and from the desktop as its CP932 files.
// The third is the notebook of idioms (熟語帳), kept and carried with them.
const KEYS = ["nemoka/nemoka.log", "nemoka/Kiroku.log", "nemoka/Jukugo.log"];
export const FILE_NAMES = ["nemoka.log", "Kiroku.log", "Jukugo.log"];

export function storedRecord(which) {
  try {
    return localStorage.getItem(KEYS[which]) ?? "";
  } catch (_) {
    return "";
  }
}

// A stored record the game cannot read is never overwritten: it is kept under a name of the
// day ("nemoka/nemoka.log.unreadable-20261213", never over an older one) and the game starts
// with an empty table for it. Returns the name it was kept under.
export function keepAside(which) {
  const day = new Date();
  const stamp = `${day.getFullYear()}${String(day.getMonth() + 1).padStart(2, "0")}${String(day.getDate()).padStart(2, "0")}`;
  let name = `${KEYS[which]}.unreadable-${stamp}`;
  for (let n = 2; localStorage.getItem(name) !== null; ++n) name = `${KEYS[which]}.unreadable-${stamp}-${n}`;
  localStorage.setItem(name, localStorage.getItem(KEYS[which]) ?? "");
  localStorage.removeItem(KEYS[which]);
  return name;
}

// Keeps both tables as the game would write them now. False when the storage refused.
export function storeRecords(game) {
  try {
    for (const which of [0, 1, 2]) localStorage.setItem(KEYS[which], game.recordText(which));
    return true;
  } catch (_) {
    return false;
  }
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
  return storeRecords(game) ? "" : "記録をこのブラウザーに保存できませんでした。";
}
