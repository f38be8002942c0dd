// The pieces the dialogs are made of: captions with access keys, the modal box, buttons,
// report lists, dragging, and the plain question and message boxes.
import { $ } from "./connection.js";
import { T } from "./texts.js";

// "打开(&O)..." → nodes with the key underlined, and the key.
export function caption(text) {
  const span = document.createElement("span");
  const at = text.indexOf("&");
  if (at < 0 || at === text.length - 1) {
    span.textContent = text;
    return { node: span, key: "" };
  }
  span.append(text.slice(0, at));
  const u = document.createElement("u");
  u.textContent = text[at + 1];
  span.append(u, text.slice(at + 2));
  return { node: span, key: text[at + 1].toLowerCase() };
}
export const plain = (text) => text.replace("&", "");

// Shows a dialog above everything; resolves with what close() is given.
export function modal(title, build, { id, resizable = false, width, height } = {}) {
  return new Promise((resolve) => {
    const back = document.createElement("div");
    back.className = "backdrop";
    const box = document.createElement("div");
    box.className = "dialog" + (resizable ? " resizable" : "");
    box.setAttribute("role", "dialog");
    if (id) box.id = id;
    box.setAttribute("aria-label", title);
    if (width) box.style.width = width + "px";
    if (height) box.style.height = height + "px";
    const cap = document.createElement("div");
    cap.className = "caption";
    cap.textContent = title;
    box.append(cap);
    back.append(box);
    $("modals").append(back);
    const previous = document.activeElement;
    let done = false;
    const close = (value) => {
      if (done) return;
      done = true;
      back.remove();
      if (previous && previous.focus) previous.focus();
      resolve(value);
    };
    // Enter and Escape end here: the key must not go on to activate the control that gets the
    // focus back once the dialog closes. A focused button still takes Enter.
    box.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" && e.key !== "Escape") return;
      e.preventDefault();
      if (e.key === "Enter" && e.target.tagName === "BUTTON") e.target.click();
    });
    build(box, close);
    const first = box.querySelector("[autofocus]") || box.querySelector("button.default") || box.querySelector("button");
    if (first) first.focus();
  });
}

export function button(text, onClick, { isDefault = false } = {}) {
  const b = document.createElement("button");
  const c = caption(text);
  b.append(c.node);
  if (c.key) b.dataset.key = c.key;
  if (isDefault) b.classList.add("default");
  b.addEventListener("click", onClick);
  return b;
}

export function footer(box, buttons, split = false) {
  const f = document.createElement("div");
  f.className = "footer" + (split ? " split" : "");
  f.append(...buttons);
  box.append(f);
  // Access keys of the dialog's buttons, with or without Alt.
  box.addEventListener("keydown", (e) => {
    if (e.target.tagName === "INPUT" && !e.altKey) return;
    const b = [...box.querySelectorAll("button[data-key]")].find((x) => x.dataset.key === e.key.toLowerCase());
    if (b && !b.disabled) {
      e.preventDefault();
      b.click();
    }
  });
  return f;
}

export function body(box) {
  const b = document.createElement("div");
  b.className = "body";
  box.append(b);
  return b;
}

export function textBlock(text) {
  const d = document.createElement("div");
  d.className = "text";
  d.textContent = text;
  return d;
}

// A report list for a dialog: columns of the given widths, with headers when given.
export function dialogList(id, widths, headers) {
  const list = document.createElement("div");
  list.className = "list";
  if (id) list.id = id;
  list.tabIndex = 0;
  const table = document.createElement("table");
  const colgroup = document.createElement("colgroup");
  for (const w of widths) colgroup.append(Object.assign(document.createElement("col"), { style: `width:${w}px` }));
  table.append(colgroup);
  if (headers) {
    const head = table.createTHead().insertRow();
    for (const t of headers) head.append(Object.assign(document.createElement("th"), { textContent: t }));
  }
  const tbody = table.createTBody();
  list.append(table);
  return { list, table, tbody };
}

// Follows the mouse from a mousedown until the button is released: onMove gets the distance
// moved (x, y), onEnd runs once at the end.
export function drag(e, onMove, onEnd = () => {}) {
  e.preventDefault();
  e.stopPropagation();
  const x = e.clientX;
  const y = e.clientY;
  const move = (m) => onMove(m.clientX - x, m.clientY - y);
  const up = () => {
    document.removeEventListener("mousemove", move);
    document.removeEventListener("mouseup", up);
    onEnd();
  };
  document.addEventListener("mousemove", move);
  document.addEventListener("mouseup", up);
}

export function confirmBox(text) {
  return modal(T.confirmTitle, (box, close) => {
    body(box).append(textBlock(text));
    footer(box, [button(T.yes, () => close(true), { isDefault: true }), button(T.no, () => close(false))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && close(false));
  });
}

export function messageBox(title, text) {
  return modal(title, (box, close) => {
    body(box).append(textBlock(text));
    footer(box, [button(T.ok, () => close(), { isDefault: true })]);
    box.addEventListener("keydown", (e) => (e.key === "Escape" || e.key === "Enter") && close());
  });
}
