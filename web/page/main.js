// The page's start-up and its answers to the module: one copy at a time, the splash, loading
// the game and its words, the main window's events, the timers, the records kept in storage.
import { Game } from "./module.js";
import { WindowView } from "./window_view.js";
import { BoardView } from "./board_view.js";
import { MenuBar } from "./menu_bar.js";
import { Dialogs, MeaningWindow } from "./dialogs.js";
import { NotebookWindow } from "./notebook_window.js";
import { Sound } from "./sound.js";
import { textWidth, lineHeight } from "./print_view.js";
import { loadStored, storeRecords, exportLinks, importFiles, keepAside, storageProblem, FILE_NAMES } from "./records_store.js";
import { registerServiceWorker } from "./register_sw.js";
import { FocusKeeper } from "./focus_keeper.js";

const $ = (id) => document.getElementById(id);
const WORD_FILES = ["ネモカ.txt", "熟語意味.txt"];

const sound = new Sound();
let game = null;
let view = null;
let dialogs = null;
let meaning = null;
let notebook = null;
let started = false;
let ended = false;
const timers = [null, null, null];
const intervals = [0, 0, 0];
let commentary = { text: "", picture: "" };
let recordTable = null;
let focus = null;

// What the module asks of the page (its services) and where it sends what changed.
const page = {
  apply(changes) {
    view.apply(changes);
    if (changes.news) {
      const cursor = view.cards.cursorLine();
      say(cursor ? [...changes.news, cursor] : changes.news);
    }
    if (changes.timers) setTimers(changes.timers);
    if (changes.commentary) commentary = changes.commentary;
    if (changes.recordTable) recordTable = changes.recordTable;
    if (changes.meaning) meaning.apply(changes.meaning);
    // A control that hid with the focus hands it on (the sprite's moves hide nothing).
    if (changes.controls || changes.cards) focus?.restore();
  },
  textWidth,
  lineHeight,
  playSound(name) { sound.play(name); },
  showCommentary() { return dialogs.commentary(commentary); },
  showRecordTable() { return dialogs.recordTable(recordTable); },
  inputBox(prompt, title) { return dialogs.inputBox(prompt, title); },
  askQuit(title, question) { return dialogs.question(title, question); },
  message(title, text) { return dialogs.message(title, text); },
  endProgram() {
    ended = true;
    game.markEnded();
    setTimers([0, 0, 0]);
    // After the module's call has returned: the records it saved go to the storage.
    // The end shows once the records are on the disk.
    setTimeout(async () => {
      if (!(await storeRecords(game)))
        $("ended").querySelector("p").textContent = "ネモカⅢを終了しました。記録をこのブラウザーに保存できませんでした。";
      for (const d of document.querySelectorAll("dialog[open]")) d.close();
      $("window").hidden = true;
      $("ended").hidden = false;
      $("again").focus();
    });
  },
  today() {
    return new Intl.DateTimeFormat(navigator.language || "ja-JP", { dateStyle: "short" }).format(new Date());
  },
};

// The lines go to the live region in one breath; a line said again is said again.
let newsTimer = null;
function say(lines) {
  const news = $("news");
  const text = lines.join("　");
  clearTimeout(newsTimer);
  if (news.textContent === text) {
    news.textContent = "";
    newsTimer = setTimeout(() => { news.textContent = text; }, 50);
  } else {
    news.textContent = text;
  }
}

function setTimers(next) {
  const ticks = [() => game.tick("Timer1_Timer"), () => game.tick("Timer2_Timer"), () => game.spriteTick()];
  for (let i = 0; i < 3; ++i) {
    if (next[i] === intervals[i]) continue;
    intervals[i] = next[i];
    clearInterval(timers[i]);
    timers[i] = next[i] > 0 ? setInterval(ticks[i], next[i]) : null;
  }
}

// One copy at a time: a second tab of the game does not start. A reloaded page waits a moment
// for the page it replaces, which lets go of the game only as it is taken down.
function takeOneCopyLock() {
  return new Promise((resolve) => {
    if (!navigator.locks) {
      resolve(true);
      return;
    }
    const signal = typeof AbortSignal.timeout === "function" ? AbortSignal.timeout(2000) : undefined;
    navigator.locks
      .request("nemoka3-running", { signal }, () => {
        resolve(true);
        return new Promise(() => {});  // held while the page lives
      })
      .catch(() => resolve(false));  // still held by another page after the wait
  });
}

// The main window and every side window share one scale: the largest at which the window fits
// the browser's window whole. Its size is the stylesheet's (the designed window's, or on a small
// touch screen the compact arrangement's), read even while it is hidden. On a touch screen the
// menu bar is at least a finger's row high, taken from the height.
const TOUCH_ROW = 32;  // CSS pixels
function fitWindow() {
  const w = $("window");
  const root = document.documentElement.style;
  w.style.height = "";
  root.removeProperty("--bar");
  const style = getComputedStyle(w);
  const width = parseFloat(style.width), height = parseFloat(style.height);
  const designedBar = parseFloat(getComputedStyle($("menubar")).height) || 20;
  const client = height - designedBar;
  let scale = Math.min(window.innerWidth / width, window.innerHeight / height);
  let bar = designedBar;
  if (matchMedia("(pointer: coarse)").matches && bar * scale < TOUCH_ROW && window.innerHeight > 2 * TOUCH_ROW) {
    scale = Math.min(window.innerWidth / width, (window.innerHeight - TOUCH_ROW) / client);
    bar = Math.max(bar, TOUCH_ROW / scale);
  }
  if (!(Number.isFinite(scale) && scale > 0)) scale = 1;
  root.setProperty("--scale", String(scale));
  root.setProperty("--bar", `${bar}px`);
  w.style.height = `${client + bar}px`;
  for (const d of document.querySelectorAll("dialog[open]")) fitDialog(d);
}

// A side window at the main window's scale, or smaller where that would not fit the screen
// (a record table on a phone held upright).
function fitDialog(d) {
  d.style.removeProperty("--fit");
  if (!d.open || !d.offsetWidth) return;
  const scale = parseFloat(document.documentElement.style.getPropertyValue("--scale")) || 1;
  const fit = Math.min(scale, window.innerWidth / d.offsetWidth, window.innerHeight / d.offsetHeight);
  if (fit < scale) d.style.setProperty("--fit", String(fit));
}

async function fetchBytes(name) {
  const response = await fetch("data/" + encodeURIComponent(name));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

function wireControls(design) {
  // The summary key: the stage, the score, the time left and the idioms still to find.
  document.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || e.key.toUpperCase() !== design.summaryKey) return;
    if (e.target.closest?.("input, textarea, select, dialog") || document.querySelector("dialog:modal")) return;
    if (!started || ended) return;
    e.preventDefault();
    say(game.summary());
  });
  // The main window's controls as the module lists them: each clickable one runs its handler.
  for (const { id, kind, click } of design.controls) {
    if (!click) continue;
    if (kind !== "option") {
      $(id).addEventListener("click", () => game.event(click));
      continue;
    }
    const input = $(id).querySelector("input");
    input.addEventListener("click", () => game.event(click));
    // Enter chooses an option as Space does, as on the desktop.
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") { e.preventDefault(); input.click(); }
    });
  }
}

function buildMenus(design) {
  const menus = [...design.menus];
  menus.push(
    { id: "mnuRecords", menu: "", submenu: true, caption: "記 録 &K" },
    { id: "mnuExport", menu: "mnuRecords", caption: "記録の書き出し… &E" },
    { id: "mnuImport", menu: "mnuRecords", caption: "記録の読み込み… &I" });
  const run = (handler) => () => game.event(handler);
  const actions = {
    mnuSyokyu: run("mnuSyokyu_Click"), mnuChukyu: run("mnuChukyu_Click"), mnuJoukyu: run("mnuJoukyu_Click"),
    mnuStart: run("mnuStart_Click"), mnuEnd: run("mnuEnd_Click"), mnuRank: run("mnuRank_Click"),
    mnuJukugo: run("mnuJukugo_Click"),
    mnuNotebook: () => notebook.open(),
    mnuPractice: () => showPractice(game.practice(game.practice() ? 0 : 1)),
    mnuHlp: () => dialogs.help(),
    mnuVer: () => showSplash(false),
    mnuExport: () => {
      exportLinks(game);
      const d = $("transfer");
      d.querySelector(".ok").onclick = () => d.close();
      d.showModal();
      $("export-best").focus();
    },
    mnuImport: () => $("import-files").click(),
  };
  view.menus = new MenuBar($("menubar"), menus, actions);
  $("import-files").addEventListener("change", async (e) => {
    const files = [...e.target.files];
    e.target.value = "";
    if (!files.length) return;
    const problem = await importFiles(game, files);
    await dialogs.message(design.messageTitle, problem || "記録を読み込みました。");
  });
}

function showPractice(on) {
  view.menus.check("mnuPractice", on);
}

// The splash: at start-up it waits for a click or a key; from the menu it shows until clicked.
function showSplash(modal) {
  const splash = $("splash");
  if (splash.open) splash.close();
  return new Promise((resolve) => {
    const done = () => {
      splash.removeEventListener("keydown", onKey);
      $("splash-ok").onclick = null;
      splash.close();
      resolve();
    };
    const onKey = (e) => {
      if (e.key.length === 1 || e.key === "Enter" || e.key === "Escape") { e.preventDefault(); done(); }
    };
    splash.addEventListener("keydown", onKey);
    $("splash-ok").onclick = done;
    splash.addEventListener("cancel", (e) => { e.preventDefault(); done(); }, { once: true });
    if (modal) splash.showModal();
    else splash.show();
    $("splash-ok").focus();
  });
}

async function main() {
  registerServiceWorker();
  fitWindow();
  window.addEventListener("resize", fitWindow);
  // Each window as it opens, before it is drawn.
  new MutationObserver((changes) => { for (const c of changes) fitDialog(c.target); })
    .observe(document.body, { subtree: true, attributes: true, attributeFilter: ["open"] });
  matchMedia("(pointer: coarse)").addEventListener("change", fitWindow);
  $("again").addEventListener("click", () => location.reload());
  const [mayRun, loaded, words] = await Promise.all([
    takeOneCopyLock(),
    Game.load(page),
    Promise.all(WORD_FILES.map(fetchBytes)),
  ]);
  game = loaded;
  const design = JSON.parse(game.now("nemoka_design", "string"));
  dialogs = new Dialogs(design);
  if (!mayRun) {
    $("splash").close();
    await dialogs.message(design.alreadyRunning.title, design.alreadyRunning.text);
    // Once the other copy has closed, the button starts the game here.
    $("ended").querySelector("p").textContent = design.alreadyRunning.text;
    $("ended").hidden = false;
    $("again").focus();
    return;
  }
  view = new WindowView(new BoardView($("Pic1"), game, design.buttons));
  focus = new FocusKeeper($("window"), $("Pic1"));
  // "close" does not bubble: heard on its way down. The focus is settled once the dialog's own
  // return of it has happened.
  document.addEventListener("close", () => setTimeout(() => focus.restore(true)), true);
  $("Pic1").setAttribute("aria-label", design.board.name);
  $("Pic1").setAttribute("aria-description", design.board.keys);
  meaning = new MeaningWindow(design, game);
  notebook = new NotebookWindow(game);
  buildMenus(design);
  wireControls(design);
  WORD_FILES.forEach((name, i) => game.putData(name, words[i]));
  const unreadable = [];
  const stored = await loadStored();
  for (const which of [0, 1, 2]) {
    const problem = game.putRecord(which, stored[which]);
    if (!problem) continue;
    const aside = keepAside(game, which);
    unreadable.push(aside ? `${FILE_NAMES[which]}: ${problem}\n「${aside}」として残し、新しい記録で始めます。`
                          : `${FILE_NAMES[which]}: ${problem}\n別の名前で残せなかったため、そのままにしておきます。今回のこの記録は保存しません。`);
  }
  const told = [];
  if (unreadable.length) told.push(`このブラウザーに保存されていた記録が読めませんでした。\n${unreadable.join("\n")}`);
  const storage = storageProblem();
  if (storage) told.push(`このブラウザーには記録を保存できません（${storage}）。今回の記録は残りません。`);

  // As on the desktop, the player hears of the records before the game starts.
  if (told.length) {
    $("splash").close();
    await dialogs.message(design.messageTitle, told.join("\n\n"));
    window.nemokaSplashDismissed = false;
  }
  if (!window.nemokaSplashDismissed) await showSplash(true);
  else $("splash").close();
  sound.unlock();  // after the player's gesture: the browser lets the page sound from here on
  $("window").hidden = false;
  fitWindow();
  const error = game.start(Date.now());
  if (error) {
    await dialogs.message(design.messageTitle, error);
    return;
  }
  started = true;
  $("Pic1").focus({ preventScroll: true });  // the board holds the keys at the start, as on the desktop
  showPractice(game.practice());
  const keep = () => { if (started && !ended) storeRecords(game); };
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") keep(); });
  window.addEventListener("pagehide", keep);
}

main().catch((e) => {
  console.error(e);
});
