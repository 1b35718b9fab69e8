// The page's start-up and its answers to the module: one copy at a time, the splash, loading
// the game and its words, the main window's events, the timers, the records kept in storage.
import { Game } from "./module.js";
import { WindowView } from "./window_view.js";
import { BoardView } from "./board_view.js";
import { MenuBar } from "./menu_bar.js";
import { Dialogs, MeaningWindow } from "./dialogs.js";
import { NotebookWindow } from "./notebook_window.js";
import { Sound } from "./sound.js";
import { storedRecord, storeRecords, exportLinks, importFiles, keepAside, FILE_NAMES } from "./records_store.js";
import { registerServiceWorker } from "./register_sw.js";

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

// What the module asks of the page (its services) and where it sends what changed.
const page = {
  apply(changes) {
    view.apply(changes);
    if (changes.news) say(changes.news);
    if (changes.timers) setTimers(changes.timers);
    if (changes.commentary) commentary = changes.commentary;
    if (changes.recordTable) recordTable = changes.recordTable;
    if (changes.meaning) meaning.apply(changes.meaning);
  },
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
    setTimeout(() => {
      if (!storeRecords(game))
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

function fitWindow() {
  const w = $("window");
  const scale = Math.min(window.innerWidth / w.offsetWidth, window.innerHeight / w.offsetHeight) || 1;
  w.style.transform = `scale(${scale})`;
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
  const click = (id, handler) => $(id).addEventListener("click", () => game.event(handler));
  click("Cmd1", "Cmd1_Click");
  click("Cmd2", "Cmd2_Click");
  click("Cmd3", "Cmd3_Click");
  for (const [id, handler] of [["Opt1", "Opt1_Click"], ["Opt2", "Opt2_Click"], ["Option3", "Option3_Click"]]) {
    const input = $(id).querySelector("input");
    input.addEventListener("click", () => game.event(handler));
    // Enter chooses an option as Space does, as on the desktop.
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") { e.preventDefault(); input.click(); }
    });
  }
}

function buildMenus(design) {
  // The notebook's entries: 熟語帳 after the meaning window's entry, the practice choice after
  // the start entry. N and P are access keys no other entry uses.
  const menus = design.menus.flatMap((m) =>
    m.id === "mnuJukugo" ? [m, { id: "mnuNotebook", menu: "", caption: "熟 語 帳 　&N" }]
      : m.id === "mnuStart" ? [m, { id: "mnuPractice", menu: "mnuGame", caption: PRACTICE }]
      : [m]);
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
  $("mnuPractice").setAttribute("role", "menuitemcheckbox");
  $("import-files").addEventListener("change", async (e) => {
    const files = [...e.target.files];
    e.target.value = "";
    if (!files.length) return;
    const problem = await importFiles(game, files);
    await dialogs.message(design.messageTitle, problem || "記録を読み込みました。");
  });
}

const PRACTICE = "苦手な熟語を多めに出す &P";
function showPractice(on) {
  view.menus.caption("mnuPractice", (on ? "✓ " : "　 ") + PRACTICE);
  $("mnuPractice").setAttribute("aria-checked", String(on));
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
  window.addEventListener("resize", fitWindow);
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
    $("ended").querySelector("p").textContent = design.alreadyRunning.text;
    $("again").hidden = true;
    $("ended").hidden = false;
    return;
  }
  view = new WindowView(new BoardView($("Pic1"), game));
  meaning = new MeaningWindow(design, game);
  notebook = new NotebookWindow(game);
  buildMenus(design);
  wireControls(design);
  WORD_FILES.forEach((name, i) => game.putData(name, words[i]));
  const unreadable = [];
  for (const which of [0, 1, 2]) {
    const problem = game.putRecord(which, storedRecord(which));
    if (problem) unreadable.push(`${FILE_NAMES[which]}: ${problem}\n「${keepAside(which)}」として残し、新しい記録で始めます。`);
  }

  // As on the desktop, the player hears of records that could not be read before the game starts.
  if (unreadable.length) {
    $("splash").close();
    await dialogs.message(design.messageTitle, `このブラウザーに保存されていた記録が読めませんでした。\n${unreadable.join("\n")}`);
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
  showPractice(game.practice());
  const keep = () => { if (started && !ended) storeRecords(game); };
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") keep(); });
  window.addEventListener("pagehide", keep);
}

main().catch((e) => {
  console.error(e);
});
