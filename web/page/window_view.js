// Shows the main window's model: applies each change the module lists to its element. The
// looks arrive resolved (captions, colours, faces, sizes, places); nothing is decided here.
import { drawPrint } from "./print_view.js";

const $ = (id) => document.getElementById(id);

function applyFont(el, look) {
  el.style.font = `${look.bold ? "bold " : ""}${look.points}pt "${look.face}"`;
}

function applyPlace(el, look, withSize) {
  el.style.left = `${look.left}px`;
  el.style.top = `${look.top}px`;
  if (withSize) {
    el.style.width = `${look.width}px`;
    el.style.height = `${look.height}px`;
  }
}

// "ゲ ー ム 　&G　": the text without "&", and the access key it marks.
export function accessKeyed(caption) {
  const at = caption.indexOf("&");
  if (at < 0 || at + 1 >= caption.length) return { text: caption, key: "", before: caption, after: "" };
  return {
    text: caption.slice(0, at) + caption.slice(at + 1),
    key: caption[at + 1].toUpperCase(),
    before: caption.slice(0, at),
    keyChar: caption[at + 1],
    after: caption.slice(at + 2),
  };
}

export function showAccessKeyed(el, caption) {
  const k = accessKeyed(caption);
  el.replaceChildren();
  if (!k.key) {
    el.textContent = caption;
    return k;
  }
  const u = document.createElement("u");
  u.textContent = k.keyChar;
  el.append(k.before, u, k.after);
  return k;
}

export class WindowView {
  constructor(cards) {
    this.cards = cards;  // the board's cards and their keyboard cursor
    this.menus = null;   // set by the menu bar
  }

  apply(changes) {
    if (changes.title !== undefined) document.title = changes.title.replace(/\s+/g, "") || document.title;
    for (const look of changes.controls ?? []) this.applyControl(look);
    if (changes.boardPrint) drawPrint(document.querySelector("#Pic1 > .print"), changes.boardPrint);
    if (changes.cards?.length) this.cards.apply(changes.cards);
    if (changes.sprite) this.applySprite(changes.sprite);
    if (changes.menus?.length && this.menus) this.menus.apply(changes.menus);
  }

  applyControl(look) {
    const el = $(look.id);
    if (!el) return;
    // A hidden board stays in its place, empty, so that it can keep the keys (the preview).
    if (look.kind === "board") el.classList.toggle("vacant", !look.visible);
    else el.hidden = !look.visible;
    switch (look.kind) {
      case "label":
        // A caption's last line break ends a line of its own, as on the desktop.
        el.textContent = look.text.endsWith("\n") ? look.text + "\n" : look.text;
        applyFont(el, look);
        el.style.color = look.colour;
        el.style.background = look.background ?? "transparent";
        applyPlace(el, look, false);
        if (look.tip) el.title = look.tip;
        break;
      case "button":
        el.textContent = look.text;
        applyFont(el, look);
        el.style.background = look.background;
        applyPlace(el, look, true);
        if (look.tip) el.title = look.tip;
        break;
      case "frame":
        el.querySelector("legend").textContent = look.text;
        applyFont(el, look);
        el.style.background = look.background;
        applyPlace(el, look, true);
        if (look.tip) el.title = look.tip;
        break;
      case "option":
        el.querySelector("span").textContent = look.text;
        applyFont(el, look);
        el.style.background = look.background;
        applyPlace(el, look, true);
        break;
      case "shape":
        el.style.background = look.background;
        applyPlace(el, look, true);
        break;
      case "board":
        applyPlace(el, look, true);
        break;
    }
  }

  applySprite(sprite) {
    const el = document.querySelector("#Pic1 > .sprite");
    if (el.hidden !== !sprite.visible) el.hidden = !sprite.visible;
    // Moved on a layer of its own: the cards under it are not drawn again ten times a second.
    el.style.transform = `translate(${sprite.left}px, ${sprite.top}px)`;
    if (el.style.width !== `${sprite.width}px`) el.style.width = `${sprite.width}px`;
    if (el.style.height !== `${sprite.height}px`) el.style.height = `${sprite.height}px`;
  }
}
