// The cards: buttons named by their kanji, their layer and whether they can be taken, in a
// toolbar with one card reachable by Tab (a screen reader takes its keys for the game there),
// and the keyboard's cursor over them (which card an arrow leads to is the module's rule). The
// cursor is the card with the focus, whoever moved it.
import { drawPrint } from "./print_view.js";

const ARROWS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 };
const LONG_PRESS_MS = 500;

export class BoardView {
  // buttons: the press handlers' codes of the left, right and middle buttons, from the module.
  constructor(board, game, buttons) {
    this.board = board;
    this.game = game;
    this.buttons = buttons;
    this.layer = board.querySelector(".cards");
    this.cards = new Map();  // n -> button
    this.shown = new Map();  // n -> { visible, free, layer, text }
    this.cursor = -1;
    // The board itself takes the focus when the cursor moves by itself (see follow).
    board.tabIndex = -1;
    this.listen();
  }

  card(n) {
    let el = this.cards.get(n);
    if (!el) {
      el = document.createElement("button");
      el.type = "button";
      el.className = "card";
      el.id = `Pic2-${n}`;
      el.dataset.n = n;
      el.tabIndex = -1;
      el.style.zIndex = String(n + 1);
      el.hidden = true;
      const print = document.createElement("span");
      print.className = "print";
      print.setAttribute("aria-hidden", "true");
      el.append(print);
      this.layer.append(el);
      this.cards.set(n, el);
    }
    return el;
  }

  apply(changes) {
    // Asked before any card hides: a hidden card loses the focus, which the board keeps.
    const hadFocus = this.board.contains(document.activeElement);
    for (const c of changes) {
      const el = this.card(c.n);
      const shown = this.shown.get(c.n) ?? {};
      el.hidden = !c.visible;
      el.style.left = `${c.left}px`;
      el.style.top = `${c.top}px`;
      el.style.width = `${c.width}px`;
      el.style.height = `${c.height}px`;
      if (c.print) {
        drawPrint(el.firstChild, c.print);
        shown.text = c.text;
      }
      shown.visible = c.visible;
      shown.free = c.free;
      // The name says it all: a screen reader may speak a description in place of the name.
      el.setAttribute("aria-label", c.name || shown.text || "");
      this.shown.set(c.n, shown);
    }
    this.follow(hadFocus);
  }

  // The cursor stays on its card, or moves to the nearest when its card went. Tells whether
  // it moved by itself onto a card that a screen reader now reads as the focus.
  follow(hadFocus) {
    const before = this.cursor;
    this.cursor = this.game.cursorAfterChange(this.cursor);
    this.moved = this.cursor >= 0 && this.cursor !== before;
    this.roving();
    // With no card to stand on (before a stage) the board itself takes the focus.
    this.board.tabIndex = this.cursor < 0 ? 0 : -1;
    if (this.cursor < 0 || !this.moved || this.board.hidden) return;
    // A board left in place while hidden (the preview) gives no card the focus.
    if (this.board.classList.contains("vacant")) return;
    if (before < 0) {
      // When the cards are dealt the keys belong to the board, as on the desktop: its first
      // card takes the focus, which a screen reader reads itself (and, focused inside the
      // toolbar, switches to its focus mode for), so the news does not name it again.
      this.moved = false;
      this.board.dataset.heldForCard = "0";
      this.focusCursor();
    } else if (hadFocus) {
      // A cursor that moved by itself (a card taken) is named at the end of the news; were its
      // card focused, a screen reader would read it besides, and before the news. So the board
      // holds the focus until an arrow moves the cursor on.
      this.board.dataset.heldForCard = "1";
      this.board.focus({ preventScroll: true });
    }
  }

  // The one card Tab reaches is the cursor's; it wears the ring while the board has the focus.
  roving() {
    for (const [n, el] of this.cards) {
      el.tabIndex = n === this.cursor ? 0 : -1;
      el.classList.toggle("cursor", n === this.cursor);
    }
  }

  focusCursor() {
    this.keepFocusedCursor = true;
    this.cards.get(this.cursor)?.focus({ preventScroll: true });
    this.keepFocusedCursor = false;
  }

  // The line that ends the news when the cursor moved by itself while the board has the focus.
  cursorLine() {
    if (!this.moved || this.cursor < 0 || !this.board.contains(document.activeElement)) return "";
    return this.game.cursorLine(this.cursor);
  }

  // A point in board pixels, from a pointer event on the scaled page.
  boardPoint(event) {
    const rect = this.board.getBoundingClientRect();
    const scale = rect.width / this.board.offsetWidth || 1;
    return { x: (event.clientX - rect.left) / scale, y: (event.clientY - rect.top) / scale };
  }

  // What the point hits (a card, the wandering picture, the bare board) is the module's rule.
  press(p, button) { this.game.boardPress(p.x, p.y, button); }

  listen() {
    const board = this.board;
    const { left: LEFT, right: RIGHT, middle: MIDDLE } = this.buttons;
    board.addEventListener("contextmenu", (e) => e.preventDefault());
    let touch = null;  // the finger of a tap in progress
    board.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "touch") {
        e.preventDefault();
        if (touch) {
          // A second finger: a two-finger tap gives the attempt back.
          clearTimeout(touch.timer);
          const p = touch.point;
          touch = { done: true, id: touch.id, point: p };
          this.press(p, RIGHT);
          return;
        }
        const point = this.boardPoint(e);
        touch = { id: e.pointerId, point, done: false };
        touch.timer = setTimeout(() => {
          if (touch && !touch.done) {
            touch.done = true;
            this.press(point, RIGHT);  // held half a second: a right click
          }
        }, LONG_PRESS_MS);
        return;
      }
      const button = e.button === 0 ? LEFT : e.button === 2 ? RIGHT : e.button === 1 ? MIDDLE : 0;
      if (!button) return;
      e.preventDefault();
      board.classList.remove("keyboard");
      this.press(this.boardPoint(e), button);
    });
    const lift = (e) => {
      if (!touch || e.pointerId !== touch.id) return;
      clearTimeout(touch.timer);
      const t = touch;
      touch = null;
      if (!t.done && e.type === "pointerup") this.press(t.point, LEFT);
    };
    board.addEventListener("pointerup", lift);
    board.addEventListener("pointercancel", lift);
    // A click from the keyboard or a screen reader's own action arrives as a click alone.
    board.addEventListener("click", (e) => {
      if (e.detail !== 0) return;  // a mouse's click: its press was handled already
      const n = Number(e.target.closest(".card")?.dataset.n ?? -1);
      if (n >= 0 && !this.keyHandled) this.game.cardPress(n, LEFT);
      this.keyHandled = false;
    });
    // A card focused otherwise (a screen reader's own moves, a click, Tab) takes the cursor.
    board.addEventListener("focusin", (e) => {
      const n = Number(e.target.closest?.(".card")?.dataset.n ?? -1);
      if (n < 0 || n === this.cursor || this.keepFocusedCursor) return;
      this.cursor = n;
      this.roving();
    });
    board.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      const arrow = ARROWS[e.key];
      if (arrow !== undefined) {
        e.preventDefault();
        board.classList.add("keyboard");
        if (this.cursor < 0) return;
        this.cursor = this.game.cardToward(this.cursor, arrow);
        this.roving();
        this.focusCursor();
        return;
      }
      if (e.key === "Enter" || e.key === " " || e.key === "Backspace") {
        e.preventDefault();
        this.keyHandled = e.key !== "Backspace";
        // One press is one click: a held key does not pick again and again.
        if (e.repeat || this.cursor < 0 || !this.shown.get(this.cursor)?.visible) return;
        board.classList.add("keyboard");
        this.game.cardPress(this.cursor, e.key === "Backspace" ? RIGHT : LEFT);
      }
    });
  }
}
