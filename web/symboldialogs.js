// The symbol selection dialog (Add, Replace, Change layer) and the string dialog (Modify
// symbol, Edit string).
import { app, call } from "./connection.js";
import { body, button, dialogList, footer, modal } from "./dom.js";
import { fileDialog } from "./filedialog.js";
import { ICONS } from "./lists.js";
import { T } from "./texts.js";

export async function symbolFromFile(command, title) {
  const file = await fileDialog(title, app.state.settings.SelectSwfDir);
  if (!file) return;
  const r = await call(command, { path: file });
  if (r.ok && r.symbols) await selectSymbol(r.symbols);
}

export async function changeLayer() {
  const r = await call("changeLayer");
  if (r.ok && r.symbols) await selectSymbol(r.symbols);
}

// The symbol selection dialog; the program runs the command when it closes.
function selectSymbol(symbols) {
  return modal(symbols.caption, (box, close) => {
    box.style.minWidth = "250px";
    box.style.minHeight = "250px";
    const { list, tbody } = dialogList("symbol-list", [200, 400], [T.colSymbol, T.colInfo]);
    let selected = symbols.selected;
    for (const [text, image, info] of symbols.rows) {
      const tr = tbody.insertRow();
      const td = tr.insertCell();
      td.append(Object.assign(document.createElement("span"), { className: "icon", textContent: ICONS[image] || "" }), text);
      tr.insertCell().textContent = info;
    }
    body(box).append(list);
    const mark = () => [...tbody.rows].forEach((tr, i) => tr.classList.toggle("selected", i === selected));
    let chain = Promise.resolve();
    const pick = (i) => {
      if (i < 0 || i >= symbols.rows.length) return chain;
      selected = i;
      mark();
      return (chain = chain.then(() => call("symbolSelect", { row: i })));
    };
    let finished = false;
    const finish = async (ok) => {
      if (finished) return;
      finished = true;
      await chain;
      close();
      await call("symbolFinish", { ok });
    };
    tbody.addEventListener("mousedown", (e) => {
      const tr = e.target.closest("tr");
      if (tr) pick(tr.rowIndex - 1);
    });
    tbody.addEventListener("dblclick", (e) => e.target.closest("tr") && finish(true));
    list.addEventListener("focus", () => selected < 0 && pick(0));
    list.addEventListener("keydown", (e) => {
      if (e.key === "ArrowDown") pick(Math.min(symbols.rows.length - 1, selected + 1));
      else if (e.key === "ArrowUp") pick(Math.max(0, selected - 1));
      else if (e.key === "Enter") finish(true);
    });
    box.addEventListener("keydown", (e) => e.key === "Escape" && finish(false));
    footer(box, [button(T.okK, () => finish(true), { isDefault: true }), button(T.cancelC, () => finish(false))]);
    mark();
  }, { id: "select-symbol", resizable: true, width: 367, height: 451 });
}

export async function editString() {
  const r = await call("editString");
  if (!r.ok) return;
  const result = await stringDialog(r.text);
  await call("editStringFinish", result);
}

export async function modifySymbol() {
  const r = await call("modifySymbol");
  if (!r.ok) return;
  const result = await stringDialog(r.text);
  await call("modifyFinish", result);
}

// Resolves with { ok, text }: the box's text also on Cancel.
function stringDialog(text) {
  return modal(T.editStringTitle, (box, close) => {
    const input = Object.assign(document.createElement("input"), { id: "string-edit", value: text });
    input.style.width = "537px";
    input.setAttribute("autofocus", "");
    body(box).append(input);
    const done = (ok) => close({ ok, text: input.value });
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") done(true);
      if (e.key === "Escape") done(false);
    });
    footer(box, [button(T.okK, () => done(true), { isDefault: true }), button(T.cancelC, () => done(false))]);
  }, { id: "edit-string" });
}
