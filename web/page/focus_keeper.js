// Keeps the keyboard's focus in the game: when the control that held it hides (the start
// button as a stage begins) or a window, menu or dialog closes, the focus goes back to where
// it was or to the control that comes next, never to the page itself.
const FOCUSABLE = "button, input, select, textarea, [tabindex]";

function usable(el) {
  if (!el?.isConnected || el.disabled || el.closest("[hidden], [inert]")) return false;
  return el.checkVisibility ? el.checkVisibility() : el.getClientRects().length > 0;
}

export class FocusKeeper {
  // root: the main window; board: where the focus rests when nothing else can take it.
  constructor(root, board) {
    this.root = root;
    this.board = board;
    this.last = null;
    this.standIn = false;  // the board holds the focus for a card that was taken
    root.addEventListener("focusin", (e) => {
      // A menu's entries hold the focus only while it is open: it goes back to where it was.
      if (e.target.closest('[role="menubar"]')) return;
      this.last = e.target;
      if (e.target !== board) this.standIn = false;
    });
    // Focus that leaves for nothing (a click beside the window, a control hidden under it).
    document.addEventListener("focusout", (e) => { if (!e.relatedTarget) setTimeout(() => this.restore()); });
  }

  lost() {
    const active = document.activeElement;
    return !active || active === document.body || active === document.documentElement || !usable(active);
  }

  // The control that takes the focus after `from`, in the order Tab goes, round to the start.
  next(from) {
    const all = [...this.root.querySelectorAll(FOCUSABLE)].filter((el) => el.tabIndex >= 0 || el === this.board);
    const at = from ? all.findIndex((el) => from.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING) : 0;
    const order = at < 0 ? all : [...all.slice(at), ...all.slice(0, at)];
    return order.find((el) => el.tabIndex >= 0 && usable(el) && !el.closest('[role="menubar"]') && el !== this.board && !this.board.contains(el));
  }

  // afterWindow: a window has just closed. A board that took the focus from the stage's last
  // card hands it on to the button that comes next (the next stage's start).
  restore(afterWindow = false) {
    if (this.root.hidden) return;
    // A window of the page's own holds the focus while it is open.
    const open = [...document.querySelectorAll("dialog[open]")].find((d) => d.matches(":modal") || d.contains(document.activeElement));
    if (open) return;
    const active = document.activeElement;
    // The board holds the focus for a card that was taken (given it by the board itself as the
    // card went, or by this keeper when the card hid with it).
    const idleBoard = afterWindow && (this.standIn || this.board.dataset.heldForCard === "1") && active === this.board &&
      !this.board.querySelector(".card:not([hidden])");
    if (!this.lost() && !idleBoard) return;
    let target;
    if (idleBoard) target = this.next(this.board);
    else if (usable(this.last) && this.root.contains(this.last)) target = this.last;
    else if (this.board.contains(this.last) && this.last !== this.board && usable(this.board)) {
      // A card taken or hidden: the board keeps the keys, as on the desktop.
      target = this.board;
      this.standIn = true;
    } else target = this.next(this.last);
    (target ?? this.board).focus({ preventScroll: true });
  }
}
