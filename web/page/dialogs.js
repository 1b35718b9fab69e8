// The side windows as dialogs inside the page. The modal ones answer the module's services:
// each returns a promise the module waits on while the page's timers go on.
import { drawPrint, printText } from "./print_view.js";

const $ = (id) => document.getElementById(id);

const FOCUSABLE = "button, input, select, textarea, a[href], iframe, [tabindex]:not([tabindex='-1'])";

// Tab and Shift+Tab go round the dialog's own controls and never leave it.
function keepTabInside(dialog, e) {
  if (e.key !== "Tab") return;
  const inside = [...dialog.querySelectorAll(FOCUSABLE)].filter((el) => !el.disabled && el.getClientRects().length);
  if (!inside.length) return;
  const at = inside.indexOf(document.activeElement);
  const next = e.shiftKey ? (at <= 0 ? inside.length - 1 : at - 1) : (at < 0 || at === inside.length - 1 ? 0 : at + 1);
  e.preventDefault();
  inside[next].focus();
}

// What a dialog says as it opens: its title and its text, through a live region of its own
// (what lies outside a modal dialog is out of a screen reader's reach while it is open). Said a
// moment after the opening, once the reader has taken the dialog and its focus in.
const SAY_AFTER_OPENING_MS = 250;
function sayOnOpening(dialog, lines) {
  let region = dialog.querySelector(":scope > .spoken");
  if (!region) {
    region = document.createElement("div");
    region.className = "spoken";
    region.setAttribute("role", "status");
    region.setAttribute("aria-live", "polite");
    region.setAttribute("aria-atomic", "true");
    dialog.append(region);
  }
  region.textContent = "";
  const text = lines.filter(Boolean).join("　");
  setTimeout(() => { if (dialog.open) region.textContent = text; }, SAY_AFTER_OPENING_MS);
}

// Names the dialog by its title and describes it by its text, for a screen reader.
function describe(dialog, text) {
  const heading = dialog.querySelector(".title");
  heading.id ||= `${dialog.id}-title`;
  dialog.setAttribute("aria-labelledby", heading.id);
  dialog.removeAttribute("aria-label");
  if (text) {
    text.id ||= `${dialog.id}-description`;
    dialog.setAttribute("aria-describedby", text.id);
  }
}

// Opens a modal dialog and resolves with what closed it. The focus stays inside while it is
// open and goes back to where it was when it closes. `spoken`: what it says as it opens.
function modal(dialog, focus, wire, spoken = []) {
  return new Promise((resolve) => {
    const before = document.activeElement;
    const tab = (e) => keepTabInside(dialog, e);
    const done = (value) => {
      dialog.removeEventListener("close", onClose);
      dialog.removeEventListener("keydown", tab);
      if (dialog.open) dialog.close();
      if (before?.isConnected && before !== document.body && before.getClientRects().length &&
          !document.querySelector("dialog:modal"))
        before.focus({ preventScroll: true });
      resolve(value);
    };
    const onClose = () => done(dialog.returnValue || "close");
    dialog.addEventListener("close", onClose);
    dialog.addEventListener("keydown", tab);
    dialog.returnValue = "";
    wire?.(done);
    dialog.showModal();
    focus?.focus();
    sayOnOpening(dialog, spoken);
  });
}

export class Dialogs {
  constructor(design) {
    this.design = design;  // titles and captions from the module's design table
  }

  // The commentary window: true when its button closed it, false for Esc.
  async commentary(model) {
    const d = $("commentary");
    d.querySelector(".title").textContent = this.design.commentary.title;
    const button = d.querySelector(".ok");
    button.textContent = this.design.commentary.button;
    // What the button does when it ends the game: its name would not tell.
    if (model.buttonHelp) button.setAttribute("aria-description", model.buttonHelp);
    else button.removeAttribute("aria-description");
    d.querySelector(".remark").textContent = model.text;
    const picture = d.querySelector(".picture");
    if (model.picture) {
      const stem = model.picture.replace(/\.jpg$/i, "");
      picture.src = `data/${model.picture}`;
      picture.srcset = `data/${model.picture} 1x, data/${stem}@2x.jpg 2x`;
    }
    describe(d, d.querySelector(".remark"));
    const how = await modal(d, button, (done) => { button.onclick = () => done("button"); },
                            [this.design.commentary.title, model.text, model.buttonHelp]);
    return how === "button";
  }

  async recordTable(print) {
    const d = $("records");
    d.querySelector(".title").textContent = this.design.recordTable.title;
    const button = d.querySelector(".ok");
    button.textContent = this.design.recordTable.button;
    const table = d.querySelector(".table");
    if (print) {
      drawPrint(table, print);
      table.setAttribute("aria-label", printText(print));
    }
    describe(d, null);
    await modal(d, button, (done) => { button.onclick = () => done("button"); },
                [this.design.recordTable.title, table.getAttribute("aria-label")]);
  }

  async inputBox(prompt, title) {
    const d = $("input");
    d.querySelector(".title").textContent = title;
    d.querySelector(".prompt").textContent = prompt;
    describe(d, d.querySelector(".prompt"));
    const text = d.querySelector("input");
    text.value = "";
    const how = await modal(d, text, null, [title, prompt]);
    return how === "ok" ? text.value : "";
  }

  async question(title, text) {
    const d = $("question");
    d.querySelector(".title").textContent = title;
    d.querySelector(".text").textContent = text;
    describe(d, d.querySelector(".text"));
    const keys = (e) => {
      const k = e.key.toLowerCase();
      if (k === "y" || k === "n") { e.preventDefault(); d.close(k === "y" ? "yes" : "no"); }
    };
    d.addEventListener("keydown", keys);
    const how = await modal(d, d.querySelector('button[value="no"]'), null, [title, text]);
    d.removeEventListener("keydown", keys);
    return how === "yes";
  }

  async message(title, text) {
    const d = $("message");
    d.querySelector(".title").textContent = title;
    d.querySelector(".text").textContent = text;
    describe(d, d.querySelector(".text"));
    await modal(d, d.querySelector("button"), null, [title, text]);
  }

  async help() {
    const d = $("help");
    const frame = d.querySelector("iframe");
    if (!frame.srcdoc) {
      // The help file is HTML; shown in a frame that runs nothing, its pictures beside it.
      const response = await fetch("data/NEMOKA134.hlp");
      const html = await response.text();
      // Its pictures lie beside it; its text takes the page's faces (the frame may load them:
      // it shares the page's origin, and runs no script).
      const head = `<base href="${new URL("data/", location.href)}">` +
        `<link rel="stylesheet" href="${new URL("fonts/fonts.css", location.href)}">` +
        '<style>body { font-family: "ＭＳ Ｐゴシック", sans-serif; }</style>';
      frame.srcdoc = html.replace(/<head([^>]*)>/i, `<head$1>${head}`);
    }
    // Beside the game, as the desktop's help window is: not modal, the board still played while
    // it is open; closed by its button or Esc.
    const button = d.querySelector(".ok");
    if (!frame.dataset.keys) {
      // The keys pressed in the frame's own document: Esc closes, and Tab leaves the text for
      // the button rather than for the browser's toolbar.
      frame.dataset.keys = "1";
      frame.addEventListener("load", () => {
        const doc = frame.contentDocument;
        doc?.addEventListener("keydown", (e) => {
          if (e.key === "Escape") {
            e.preventDefault();
            d.close();
          } else if (e.key === "Tab") {
            const links = [...doc.querySelectorAll("a[href], [tabindex]:not([tabindex='-1'])")];
            const at = links.indexOf(doc.activeElement);
            if (e.shiftKey ? at <= 0 : at === links.length - 1 || !links.length) {
              e.preventDefault();
              button.focus();
            }
          }
        });
      });
    }
    describe(d, null);
    button.onclick = () => d.close();
    // Tab goes round inside the panel rather than out to the browser's toolbar; the board stays
    // playable by pointer, and Esc or the button hands the keys back.
    d.onkeydown = (e) => {
      if (e.key === "Escape") { e.preventDefault(); d.close(); } else keepTabInside(d, e);
    };
    if (!d.open) {
      d.show();
      sayOnOpening(d, [d.querySelector(".title").textContent]);
    }
    button.focus();
  }
}

// The meaning window: not modal; the player looks idioms up while the game goes on.
export class MeaningWindow {
  constructor(design, game) {
    this.game = game;
    this.d = $("meaning");
    this.d.querySelector(".title").textContent = design.meaning.title;
    this.d.setAttribute("aria-label", design.meaning.title);
    this.typed = this.d.querySelector(".typed");
    this.typed.maxLength = design.meaning.typedLength;
    this.list = this.d.querySelector(".list");
    this.meaning = this.d.querySelector(".meaning");
    const button = this.d.querySelector(".ok");
    button.textContent = design.meaning.button;
    this.typed.addEventListener("input", () => this.game.meaningTyped(this.typed.value));
    this.list.addEventListener("change", () => {
      const item = this.list.value;
      if (item) this.game.meaningPick(item);
    });
    button.addEventListener("click", () => this.game.meaningDone());
    // Esc closes it (a dialog that is not modal is not closed by Esc of itself): hidden, the
    // texts kept for the next opening.
    this.d.addEventListener("keydown", (e) => {
      if (e.key === "Escape") { e.preventDefault(); this.d.close(); }
    });
    this.d.addEventListener("close", () => { if (this.visible) this.game.meaningHidden(); });
    this.visible = false;
    this.openings = -1;
  }

  apply(m) {
    this.d.querySelector(".prompt").textContent = m.prompt;
    if (this.typed.value !== m.typed) this.typed.value = m.typed;
    if (this.meaning.value !== m.meaning) this.meaning.value = m.meaning;
    if (m.list) {
      const fragment = document.createDocumentFragment();
      for (const item of m.list) fragment.append(new Option(item, item));
      this.list.replaceChildren(fragment);
    }
    const opened = m.visible && (!this.visible || m.openings !== this.openings);
    this.visible = m.visible;
    this.openings = m.openings;
    if (opened) {
      if (!this.d.open) this.d.show();
      this.typed.focus();
    } else if (!m.visible && this.d.open) {
      this.d.close();
    }
  }
}
