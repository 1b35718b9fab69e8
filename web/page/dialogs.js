// The side windows as dialogs inside the page. The modal ones answer the module's services:
// each returns a promise the module waits on while the page's timers go on.
import { drawPrint, printText } from "./print_view.js";

const $ = (id) => document.getElementById(id);

// Opens a modal dialog and resolves with what closed it.
function modal(dialog, focus, wire) {
  return new Promise((resolve) => {
    const done = (value) => {
      dialog.removeEventListener("close", onClose);
      if (dialog.open) dialog.close();
      resolve(value);
    };
    const onClose = () => done(dialog.returnValue || "close");
    dialog.addEventListener("close", onClose);
    dialog.returnValue = "";
    wire?.(done);
    dialog.showModal();
    focus?.focus();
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
    d.querySelector(".remark").textContent = model.text;
    const picture = d.querySelector(".picture");
    if (model.picture) {
      const stem = model.picture.replace(/\.jpg$/i, "");
      picture.src = `data/${model.picture}`;
      picture.srcset = `data/${model.picture} 1x, data/${stem}@2x.jpg 2x`;
    }
    d.setAttribute("aria-label", this.design.commentary.title);
    d.setAttribute("aria-describedby", "commentary-remark");
    d.querySelector(".remark").id = "commentary-remark";
    const how = await modal(d, button, (done) => { button.onclick = () => done("button"); });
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
    d.setAttribute("aria-label", this.design.recordTable.title);
    await modal(d, button, (done) => { button.onclick = () => done("button"); });
  }

  async inputBox(prompt, title) {
    const d = $("input");
    d.querySelector(".title").textContent = title;
    d.querySelector(".prompt").textContent = prompt;
    d.setAttribute("aria-label", title);
    const text = d.querySelector("input");
    text.value = "";
    const how = await modal(d, text);
    return how === "ok" ? text.value : "";
  }

  async question(title, text) {
    const d = $("question");
    d.querySelector(".title").textContent = title;
    d.querySelector(".text").textContent = text;
    d.setAttribute("aria-label", title);
    const keys = (e) => {
      const k = e.key.toLowerCase();
      if (k === "y" || k === "n") { e.preventDefault(); d.close(k === "y" ? "yes" : "no"); }
    };
    d.addEventListener("keydown", keys);
    const how = await modal(d, d.querySelector('button[value="no"]'));
    d.removeEventListener("keydown", keys);
    return how === "yes";
  }

  async message(title, text) {
    const d = $("message");
    d.querySelector(".title").textContent = title;
    d.querySelector(".text").textContent = text;
    d.setAttribute("aria-label", title);
    await modal(d, d.querySelector("button"));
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
    button.onclick = () => d.close();
    d.onkeydown = (e) => {
      if (e.key === "Escape") { e.preventDefault(); d.close(); }
    };
    if (!d.open) d.show();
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
