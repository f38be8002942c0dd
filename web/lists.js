// The window's report lists. Only the rows in view are in the page, so that a list of hundreds
// of thousands of rows scrolls as lightly as one of ten.
import { $, call, holdsRows } from "./connection.js";
import { drag } from "./dom.js";
import { T } from "./texts.js";

// Glyphs every CJK font setup draws, by the main image list's numbers: the tool bar's (0-5),
// then one per kind of character (6 + kind), then the frame's; then Undo's and Redo's.
export const ICONS = [
  "◨", "▼", "▶", "◐", "?", "ϟ",
  "◆", "▣", "■", "●", "A", "ϟ", "♪", "ƒ", "▨", "↔", "◙", "↓", "≡",
  "▦", "↶", "↷",
];

// Each list: its element, the keys of its column headers, whether it has sub-items, and each
// column's width: the setting that keeps it, or a number of pixels for a column whose width is
// not kept. The URL page's columns are those of the program's UrlColumn.
export const LISTS = {
  actions: { el: "list-actions", cols: ["colNumber", "colLocation", "colAddress", "colTarget", "colMethod", "colAction"], sub: true,
    widths: [56, "ListActionsCol0Width", 220, 90, 110, "ListActionsCol1Width"] },
  library: { el: "list-library", cols: ["colSymbol", "colInfo"], sub: true, widths: ["ListLibraryCol0Width", "ListLibraryCol1Width"] },
  frames: { el: "list-frames", cols: ["colFrame"], sub: false, widths: ["ListFramesCol0Width"] },
  layers: { el: "list-layers", cols: ["colLayer", "colInfo"], sub: true, widths: ["ListLayersCol0Width", "ListLayersCol1Width"] },
  strings: { el: "list-strings", cols: ["colLocation", "colKind", "colText"], sub: true, widths: [250, 120, 500] },
  hosts: { el: "list-hosts", cols: ["colHost", "colMovies", "colCalls"], sub: true, widths: [300, 70, 70] },
  calls: { el: "list-calls", cols: ["colFile", "colLocation", "colAction", "colAddress"], sub: true, widths: [260, 180, 320, 240] },
  changes: { el: "list-changes", cols: ["colFile", "colDatum", "colOld", "colNew"], sub: true, widths: [260, 60, 280, 280] },
};
// Rows drawn beyond the visible ones on each side.
const SPARE = 20;

// What the window does with a list: doubleClick(name), popup(event, name), resized().
export const listHooks = { doubleClick: () => {}, popup: () => {}, resized: () => {} };

export function buildTable(name) {
  const view = LISTS[name];
  const el = $(view.el);
  el.setAttribute("role", "grid");
  el.setAttribute("aria-label", name);
  const table = document.createElement("table");
  const colgroup = document.createElement("colgroup");
  const head = table.createTHead().insertRow();
  view.cols.forEach((key, i) => {
    const col = document.createElement("col");
    colgroup.append(col);
    const th = document.createElement("th");
    th.dataset.text = key;
    th.setAttribute("aria-sort", "none");
    th.append(document.createTextNode(T[key]));
    // A click sorts by the column; the program says which order it took.
    th.addEventListener("click", (e) => {
      if (!e.target.closest(".grip")) call("sort", { view: name, column: i });
    });
    const grip = document.createElement("span");
    grip.className = "grip";
    grip.addEventListener("mousedown", (e) => {
      const width = col.getBoundingClientRect().width;
      drag(e, (dx) => (col.style.width = Math.max(10, width + dx) + "px"), listHooks.resized);
    });
    th.append(grip);
    head.append(th);
  });
  // The rows not drawn are stood for by two spacers, above and below.
  const above = table.tHead.insertRow();
  above.className = "spacer";
  table.prepend(colgroup);
  table.createTBody();
  const below = table.createTFoot().insertRow();
  below.className = "spacer";
  el.append(table);
  Object.assign(view, { table, above, below, colEls: [...colgroup.children], rows: [], count: 0, version: null,
    selected: -1, top: null, rowHeight: 17, first: 0, last: -1 });
  el.addEventListener("mousedown", (e) => {
    const tr = e.target.closest("tbody tr");
    if (tr) select(name, Number(tr.dataset.row));
  });
  el.addEventListener("dblclick", (e) => {
    if (e.target.closest("tbody tr")) listHooks.doubleClick(name);
  });
  el.addEventListener("focus", () => call("enter", { view: name }));
  el.addEventListener("keydown", (e) => listKey(e, name));
  el.addEventListener("contextmenu", (e) => listHooks.popup(e, name));
  el.addEventListener("scroll", () => drawRows(name));
}

// The headers in the language of the moment.
export function relabelTables() {
  for (const view of Object.values(LISTS)) {
    for (const th of view.table.tHead.rows[0].cells) {
      th.firstChild.textContent = T[th.dataset.text];
      th.title = T.sortHint;
    }
  }
}

export function columnWidths(name) {
  return LISTS[name].colEls.map((c) => Math.round(c.getBoundingClientRect().width));
}

function rowElement(view, i) {
  const row = view.rows[i];
  const tr = document.createElement("tr");
  tr.dataset.row = i;
  const td = tr.insertCell();
  if (row[1] >= 0) {
    const icon = document.createElement("span");
    icon.className = "icon";
    icon.textContent = ICONS[row[1]] || "";
    td.append(icon);
  }
  td.append(row[0]);
  if (view.sub) for (const text of row.slice(2)) tr.insertCell().textContent = text;
  const selected = i === view.selected;
  tr.classList.toggle("selected", selected);
  tr.setAttribute("aria-selected", selected ? "true" : "false");
  return tr;
}

// Draws the rows in view (and a few beyond), with spacers for the rest.
function drawRows(name, force = false) {
  const view = LISTS[name];
  const el = $(view.el);
  const header = view.table.tHead.rows[0].offsetHeight;
  const h = view.rowHeight;
  const visible = Math.ceil(Math.max(el.clientHeight, 200) / h);
  const first = Math.max(0, Math.min(view.count - 1, Math.floor(Math.max(0, el.scrollTop - header) / h) - SPARE));
  const last = Math.min(view.count - 1, first + visible + 2 * SPARE);
  if (!force && first === view.first && last === view.last) return;
  view.first = first;
  view.last = last;
  const tbody = view.table.tBodies[0];
  const rows = [];
  for (let i = first; i <= last; i++) rows.push(rowElement(view, i));
  tbody.replaceChildren(...rows);
  view.above.style.height = first * h + "px";
  view.below.style.height = Math.max(0, view.count - 1 - last) * h + "px";
  // The row height the page draws (borders and fonts differ): measured once there is a row.
  if (rows.length && rows[0].offsetHeight && rows[0].offsetHeight !== h) {
    view.rowHeight = rows[0].offsetHeight;
    drawRows(name, true);
  }
}

// data: { version, count, selected, top, filter, sortColumn, descending, rows (only when they
// changed) }.
export function renderList(name, data, settings) {
  const view = LISTS[name];
  const widths = view.widths.map((w) => (typeof w === "string" ? settings[w] : w));
  view.colEls.forEach((c, i) => {
    if (widths[i] !== undefined && !c.style.width) c.style.width = (widths[i] < 0 ? 150 : widths[i]) + "px";
  });
  const changed = data.rows !== undefined && data.version !== view.version;
  if (changed) {
    view.rows = data.rows;
    view.version = data.version;
    holdsRows(name, data.version);
  }
  view.count = view.rows.length;
  const topChanged = view.top !== data.top;
  view.top = data.top;
  if (topChanged) {
    // The program placed the row (a reselection): it becomes the second visible row.
    $(view.el).scrollTop = data.top * view.rowHeight;
  }
  if (changed) drawRows(name, true);
  showSelected(name, data.selected);
  [...view.table.tHead.rows[0].cells].forEach((th, i) =>
    th.setAttribute("aria-sort", i !== data.sortColumn ? "none" : data.descending ? "descending" : "ascending"));
}

// Marks the selected row and scrolls it into view when it is not.
function showSelected(name, row) {
  const view = LISTS[name];
  const el = $(view.el);
  const h = view.rowHeight;
  if (row !== view.selected && row >= 0) {
    const header = view.table.tHead.rows[0].offsetHeight;
    const rowTop = row * h;
    if (rowTop < el.scrollTop) el.scrollTop = rowTop;
    else if (rowTop + h > el.scrollTop + el.clientHeight - header) el.scrollTop = rowTop + h + header - el.clientHeight;
  }
  view.selected = row;
  drawRows(name);
  for (const tr of view.table.tBodies[0].rows) {
    const on = Number(tr.dataset.row) === row;
    tr.classList.toggle("selected", on);
    tr.setAttribute("aria-selected", on ? "true" : "false");
  }
}

// Shown at once, so that a key pressed before the program answers starts from this row.
function select(name, row) {
  if (row === LISTS[name].selected) return;
  showSelected(name, row);
  return call("select", { view: name, row });
}

function listKey(e, name) {
  const view = LISTS[name];
  const count = view.count;
  const at = view.selected;
  const page = Math.max(1, Math.floor($(view.el).clientHeight / view.rowHeight) - 1);
  let to = null;
  if (e.key === "ArrowDown") to = Math.min(count - 1, at + 1);
  else if (e.key === "ArrowUp") to = Math.max(0, at - 1);
  else if (e.key === "Home") to = 0;
  else if (e.key === "End") to = count - 1;
  else if (e.key === "PageDown") to = Math.min(count - 1, at + page);
  else if (e.key === "PageUp") to = Math.max(0, at - page);
  else if (e.key === "Enter") {
    e.preventDefault();
    listHooks.doubleClick(name);
    return;
  }
  if (to !== null && count > 0) {
    e.preventDefault();
    select(name, to);
  }
}
