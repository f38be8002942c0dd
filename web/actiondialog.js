// The action dialog: the script with its colours, the data rows edited in place, and the
// method dialog.
import { app, call } from "./connection.js";
import { body, button, caption, dialogList, drag, footer, modal } from "./dom.js";
import { T } from "./texts.js";

// What each data row is, by its image: a URL, a target, a method, anything else.
const DATA_ICONS = ["↗", "◎", "✉", "•"];
const DATA_KINDS = ["datumUrl", "datumTarget", "datumMethod", "datumOther"];

// The script's colours as drawn on white: the grey of strings and the red of errors are
// darkened to a contrast of at least 4.5:1.
const READABLE = { 0x808080: 0x666666, 0xff0000: 0xc00000 };

function colour(c) {
  return "#" + (READABLE[c] ?? c).toString(16).padStart(6, "0");
}

// The script text with its colour runs; positions count characters, one for each line end.
function renderRich(el, d) {
  el.replaceChildren();
  const text = [...d.lines.join("\n")];
  const colours = new Array(text.length).fill(0);
  for (const [start, length, c] of d.runs) for (let i = start; i < start + length && i < text.length; i++) colours[i] = c;
  let i = 0;
  while (i < text.length) {
    let j = i;
    while (j < text.length && colours[j] === colours[i]) j++;
    const span = document.createElement("span");
    span.style.color = colour(colours[i]);
    span.textContent = text.slice(i, j).join("");
    el.append(span);
    i = j;
  }
}

export async function editAction() {
  const r = await call("editAction");
  if (!r.ok || !app.dialog) return;
  await modal(T.editExpTitle, (box, close) => {
    box.style.minWidth = "400px";
    box.style.minHeight = "300px";
    const b = body(box);
    const rich = document.createElement("div");
    rich.className = "rich";
    rich.id = "script-text";
    rich.style.height = app.dialog.panelHeight + "px";
    const split = document.createElement("div");
    split.className = "splitter-h";
    split.addEventListener("mousedown", (e) => {
      const h = rich.offsetHeight;
      drag(e, (dx, dy) => (rich.style.height = Math.max(20, h + dy) + "px"));
    });
    const { list, table } = dialogList("data-list", [450], [T.colData]);
    b.append(rich, split, list);
    let editing = null;
    // The dialog's requests run one after another, so that a redraw never lands on a row being
    // edited.
    let chain = Promise.resolve();
    const serial = (fn) => (chain = chain.then(fn, fn));

    function draw() {
      const d = app.dialog;
      renderRich(rich, d);
      const tbody = table.tBodies[0];
      tbody.replaceChildren();
      d.rows.forEach((row, i) => {
        const tr = tbody.insertRow();
        tr.classList.toggle("selected", i === d.selected);
        const td = tr.insertCell();
        const icon = Object.assign(document.createElement("span"), { className: "icon", textContent: DATA_ICONS[row.image] || "" });
        const kind = Object.assign(document.createElement("span"), { className: "data-kind", textContent: T[DATA_KINDS[row.image]] || "" });
        td.append(icon, kind, row.text);
      });
    }
    const selected = () => app.dialog.selected;
    const pick = (i) =>
      serial(async () => {
        if (i < 0 || i >= app.dialog.rows.length || editing !== null) return;
        await call("dialogSelect", { row: i });
        draw();
      });
    const editSelected = () => serial(startEdit);
    async function startEdit() {
      const i = selected();
      const row = app.dialog.rows[i];
      if (!row || editing !== null) return;
      if (row.method) return editMethod(i);
      if (!row.editable) return;
      editing = i;
      const td = table.tBodies[0].rows[i].cells[0];
      const input = Object.assign(document.createElement("input"), { className: "data-edit", value: row.text });
      td.replaceChildren(input);
      input.focus();
      input.select();
      let finished = false;
      const finish = async (commit) => {
        if (finished) return;
        finished = true;
        editing = null;
        await serial(async () => {
          if (commit && input.value !== row.text) await call("dialogEdit", { row: i, text: input.value });
          draw();
        });
        list.focus();
      };
      input.addEventListener("keydown", (e) => {
        e.stopPropagation();
        if (e.key === "Enter") finish(true);
        else if (e.key === "Escape") finish(false);
      });
      input.addEventListener("blur", () => finish(true));
    }
    async function editMethod(i) {
      const r = await call("dialogMethodOpen", { row: i });
      if (!r.ok) return;
      const checked = await methodDialog(r.checked);
      if (checked !== null) {
        await call("dialogMethod", { row: i, checked });
        draw();
      }
    }
    table.addEventListener("mousedown", (e) => {
      const tr = e.target.closest("tbody tr");
      if (tr && editing === null) pick(tr.rowIndex - 1);
    });
    table.addEventListener("dblclick", (e) => e.target.closest("tbody tr") && editSelected());
    list.addEventListener("focus", () => {
      if (selected() < 0 && app.dialog.rows.length) pick(0);
    });
    list.addEventListener("keydown", (e) => {
      if (editing !== null) return;
      if (e.key === "Enter" || e.key === "F2") {
        e.preventDefault();
        e.stopPropagation();
        editSelected();
      } else if (e.key === "Escape") {
        e.preventDefault();
        e.stopPropagation();
        finishDialog();
      } else if (e.key === "ArrowDown") pick(Math.min(app.dialog.rows.length - 1, selected() + 1));
      else if (e.key === "ArrowUp") pick(Math.max(0, selected() - 1));
    });
    async function finishDialog() {
      await call("dialogSize", { width: box.offsetWidth, height: box.offsetHeight, panelHeight: rich.offsetHeight });
      await call("dialogClose");
      close();
    }
    const editButton = button(T.editData, () => editSelected());
    editButton.id = "edit-data";
    const closeButton = button(T.closeC, () => finishDialog(), { isDefault: true });
    footer(box, [editButton, closeButton], true);
    box.addEventListener("keydown", (e) => e.key === "Escape" && editing === null && finishDialog());
    draw();
    setTimeout(() => list.focus(), 0);
  }, { id: "edit-action", resizable: true, width: app.dialog.width, height: app.dialog.height });
}

// Resolves with the checked button (0, 1, 2, or -1 for none) on OK, null on Cancel.
function methodDialog(checked) {
  return modal(T.editMethodTitle, (box, close) => {
    box.id = "edit-method";
    box.style.width = "220px";
    const group = document.createElement("fieldset");
    [T.methodNone, T.methodGet, T.methodPost].forEach((text, i) => {
      const label = document.createElement("label");
      label.style.display = "block";
      const radio = Object.assign(document.createElement("input"), { type: "radio", name: "method", value: i, checked: i === checked });
      const c = caption(text);
      label.dataset.key = c.key;
      label.append(radio, " ", c.node);
      group.append(label);
    });
    body(box).append(group);
    const result = () => {
      const r = group.querySelector("input:checked");
      return r ? Number(r.value) : -1;
    };
    box.addEventListener("keydown", (e) => {
      const l = [...group.querySelectorAll("label")].find((x) => e.altKey && x.dataset.key === e.key.toLowerCase());
      if (l) l.querySelector("input").checked = true;
      if (e.key === "Escape") close(null);
    });
    footer(box, [button(T.okK, () => close(result()), { isDefault: true }), button(T.cancelC, () => close(null))]);
  });
}
