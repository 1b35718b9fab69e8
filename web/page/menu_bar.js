// The menu bar: the game's entries with their captions, access keys (Alt and the underlined
// letter) and shortcuts, shown and hidden as the model says; and the page's own entries for
// carrying records between the browser and the desktop.
import { showAccessKeyed } from "./window_view.js";

// The captions' runs of blanks in spans of their own, which a narrow screen closes up.
function markGaps(label) {
  for (const node of [...label.childNodes]) {
    if (node.nodeType !== Node.TEXT_NODE) continue;
    const parts = node.textContent.split(/([\s\u3000]+)/).filter(Boolean);
    if (parts.length < 2 && !/^[\s\u3000]+$/.test(node.textContent)) continue;
    node.replaceWith(...parts.map((part) => {
      if (!/^[\s\u3000]+$/.test(part)) return part;
      const gap = document.createElement("span");
      gap.className = "gap";
      gap.textContent = part;
      return gap;
    }));
  }
  for (const end of [label.firstChild, label.lastChild]) if (end?.className === "gap") end.classList.add("edge");
}

// A caption as a screen reader should say it: without the "&" before the access key, and
// without the blanks that space kanji and kana out for the eye (read aloud, "ゲ ー ム" may be
// spelled letter by letter). A blank stays next to a Latin letter or digit. The desktop's
// menus are named by the same rule.
export function spokenCaption(caption) {
  const words = caption.replace(/&(&?)/g, "$1").split(/\s+/).filter(Boolean);
  const latin = /[\x00-\x7f]/;
  return words.reduce((said, word) =>
    !said ? word : said + (latin.test(said[said.length - 1]) || latin.test(word[0]) ? " " : "") + word, "");
}

export class MenuBar {
  // design: the menu entries in order ({ id, menu, shortcut, separator }); actions: id -> fn
  constructor(bar, design, actions) {
    this.bar = bar;
    this.actions = actions;
    this.entries = new Map();  // id -> { el, key, shortcut, menu }
    this.menus = new Map();    // top-level id -> popup element
    for (const d of design) this.add(d);
    this.listen();
  }

  add(d) {
    const el = document.createElement("button");
    el.type = "button";
    el.className = "entry";
    el.id = d.id;
    el.tabIndex = -1;
    const entry = { el, key: "", shortcut: d.shortcut || "", menu: d.menu || "", caption: "", checkable: !!d.checkable, checked: false };
    if (!d.menu) {
      el.setAttribute("role", "menuitem");
      this.bar.append(el);
      if (d.submenu) {
        const popup = document.createElement("div");
        popup.className = "menu";
        popup.setAttribute("role", "menu");
        popup.hidden = true;
        this.bar.append(popup);
        this.menus.set(d.id, popup);
        el.setAttribute("aria-haspopup", "menu");
        el.setAttribute("aria-expanded", "false");
        el.addEventListener("click", () => this.toggle(d.id));
      } else {
        el.addEventListener("click", () => this.choose(d.id));
      }
    } else {
      el.setAttribute("role", d.checkable ? "menuitemcheckbox" : "menuitem");
      if (d.checkable) el.setAttribute("aria-checked", "false");
      const popup = this.menus.get(d.menu);
      if (d.separator) popup.append(document.createElement("hr"));
      popup.append(el);
      el.addEventListener("click", () => this.choose(d.id));
    }
    this.entries.set(d.id, entry);
    if (d.caption) this.caption(d.id, d.caption);
    if (this.bar.querySelector('[role="menuitem"]') === el) el.tabIndex = 0;
  }

  caption(id, caption) {
    const entry = this.entries.get(id);
    entry.caption = caption;
    const label = document.createElement("span");
    const k = showAccessKeyed(label, caption);
    markGaps(label);
    if (entry.checkable) {
      // The tick is for the eye; a screen reader hears aria-checked.
      const tick = document.createElement("span");
      tick.className = "tick";
      tick.setAttribute("aria-hidden", "true");
      tick.textContent = entry.checked ? "✓ " : "　 ";
      label.prepend(tick);
    }
    entry.key = k.key;
    entry.el.replaceChildren(label);
    if (entry.shortcut) {
      const s = document.createElement("span");
      s.className = "shortcut";
      s.textContent = entry.shortcut;
      entry.el.append(s);
      entry.el.setAttribute("aria-keyshortcuts", entry.shortcut.replace("Ctrl", "Control"));
    }
    entry.el.setAttribute("aria-label", spokenCaption(caption));
    this.menus.get(id)?.setAttribute("aria-label", spokenCaption(caption));
  }

  // A checkable entry's tick.
  check(id, on) {
    const entry = this.entries.get(id);
    entry.checked = !!on;
    entry.el.setAttribute("aria-checked", String(entry.checked));
    this.caption(id, entry.caption);
  }

  apply(changes) {
    for (const c of changes) {
      const entry = this.entries.get(c.id);
      if (!entry) continue;
      if (c.text) this.caption(c.id, c.text);
      entry.el.hidden = !c.visible;
    }
    for (const popup of this.menus.values()) this.collapseSeparators(popup);
  }

  // A separator shows only between two shown entries, as the desktop's menus do.
  collapseSeparators(popup) {
    let before = false, pending = null;
    for (const el of popup.children) {
      if (el.tagName === "HR") {
        el.hidden = true;
        if (before) pending = el;
      } else if (!el.hidden) {
        if (pending) pending.hidden = false;
        pending = null;
        before = true;
      }
    }
  }

  usable(id) {
    const entry = this.entries.get(id);
    if (!entry || entry.el.hidden) return false;
    return !entry.menu || this.usable(entry.menu);
  }

  choose(id) {
    this.closeAll();
    if (this.usable(id)) this.actions[id]?.();
  }

  toggle(id) {
    const popup = this.menus.get(id);
    if (popup.hidden) this.open(id);
    else this.closeAll();
  }

  open(id) {
    this.closeAll();
    const popup = this.menus.get(id);
    const top = this.entries.get(id).el;
    popup.style.left = `${top.offsetLeft}px`;
    popup.hidden = false;
    top.setAttribute("aria-expanded", "true");
    this.openId = id;
    this.returnFocus = document.activeElement;
    const first = [...popup.querySelectorAll(".entry")].find((el) => !el.hidden);
    first?.focus();
  }

  closeAll(restore = false) {
    for (const [id, popup] of this.menus) {
      popup.hidden = true;
      this.entries.get(id).el.setAttribute("aria-expanded", "false");
    }
    if (restore && this.openId && this.returnFocus?.isConnected) this.returnFocus.focus();
    this.openId = null;
  }

  listen() {
    document.addEventListener("pointerdown", (e) => {
      if (this.openId && !this.bar.contains(e.target)) this.closeAll();
    });
    document.addEventListener("keydown", (e) => {
      if (document.querySelector("dialog[open]:modal")) return;
      // Alt and an access key opens a menu or runs an entry of the bar.
      if (e.altKey && !e.ctrlKey && e.key.length === 1) {
        const key = e.key.toUpperCase();
        for (const [id, entry] of this.entries) {
          if (entry.menu || entry.key !== key || entry.el.hidden) continue;
          e.preventDefault();
          if (this.menus.has(id)) this.open(id);
          else this.choose(id);
          return;
        }
      }
      // Ctrl and a letter: the entries' shortcuts.
      if (e.ctrlKey && !e.altKey && e.key.length === 1) {
        const shortcut = "Ctrl+" + e.key.toUpperCase();
        for (const [id, entry] of this.entries) {
          if (entry.shortcut !== shortcut) continue;
          e.preventDefault();
          this.choose(id);
          return;
        }
      }
      if (!this.openId) return;
      const popup = this.menus.get(this.openId);
      const items = [...popup.querySelectorAll(".entry")].filter((el) => !el.hidden);
      const at = items.indexOf(document.activeElement);
      if (e.key === "Escape") {
        e.preventDefault();
        this.closeAll(true);
      } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        e.preventDefault();
        const step = e.key === "ArrowDown" ? 1 : -1;
        items[(at + step + items.length) % items.length]?.focus();
      } else if (!e.ctrlKey && !e.altKey && e.key.length === 1) {
        const key = e.key.toUpperCase();
        const entry = [...this.entries.entries()].find(([, en]) => en.menu === this.openId && en.key === key && !en.el.hidden);
        if (entry) {
          e.preventDefault();
          this.choose(entry[0]);
        }
      }
    });
  }
}
