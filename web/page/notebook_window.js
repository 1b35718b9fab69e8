// The notebook window (熟語帳): not modal, like the meaning window. Its rows, sorts, filters
// and top line come from the module, as the desktop window's do.
const $ = (id) => document.getElementById(id);

export class NotebookWindow {
  constructor(game) {
    this.game = game;
    this.d = $("notebook");
    this.summary = this.d.querySelector(".summary");
    this.sort = $("notebook-sort");
    this.filter = $("notebook-filter");
    this.list = $("notebook-rows");
    this.meaning = this.d.querySelector(".meaning");
    this.filled = false;
    const refill = () => this.fill();
    this.sort.addEventListener("change", refill);
    this.filter.addEventListener("change", refill);
    this.list.addEventListener("change", () => this.showMeaning());
    this.d.querySelector(".ok").addEventListener("click", () => this.d.close());
    this.d.addEventListener("keydown", (e) => {
      if (e.key === "Escape") { e.preventDefault(); this.d.close(); }
    });
  }

  open() {
    this.fill();
    if (!this.d.open) this.d.show();
    this.list.focus();
  }

  fill() {
    const view = this.game.notebookRows(Number(this.sort.value || 0), Number(this.filter.value || 0));
    if (!this.filled) {
      const names = (select, list) => select.replaceChildren(...list.map((name, i) => new Option(name, String(i))));
      names(this.sort, view.sorts);
      names(this.filter, view.filters);
      this.filled = true;
    }
    this.summary.textContent = view.summary;
    const fragment = document.createDocumentFragment();
    for (const r of view.rows) {
      const met = r.last !== "";
      const counts = met ? `出題${r.listed}　正解${r.found}　取れず${r.missed}　${r.last}` : "";
      const option = new Option(`${r.mark}　${r.idiom}　${counts}`, String(r.index));
      option.setAttribute("aria-label", r.spoken);
      fragment.append(option);
    }
    this.list.replaceChildren(fragment);
    if (this.list.options.length) this.list.selectedIndex = 0;
    this.showMeaning();
  }

  showMeaning() {
    const value = this.list.value;
    this.meaning.value = value === "" ? "" : this.game.notebookMeaning(Number(value));
  }
}
