// The window: draws the state the program sends and passes the user's choices back. Every
// command runs in the program; the page only shows, asks and forwards.
"use strict";

const token = new URLSearchParams(location.search).get("token") || "";
// The preview's frame gets only this one: it opens the player's files and the movie, nothing else.
const playerToken = document.querySelector('meta[name="player-token"]').content;
const $ = (id) => document.getElementById(id);
// Glyphs every CJK font setup draws, by the main image list's numbers.
const ICONS = ["◨", "▼", "▶", "◐", "?", "ϟ", "◆", "▣", "■", "●", "◎", "A", "Ⅰ", "▩", "♪", "↓", "↑", "◇", "≡", "▦"];
let state = null;
let dialogState = null;
let ended = false;
let events = null;
let pending = 0;

// --- texts with access keys ----------------------------------------------------------------

// "打开(&O)..." → nodes with the key underlined, and the key.
function caption(text) {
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
const plain = (text) => text.replace("&", "");

// --- talking to the program ----------------------------------------------------------------

async function call(name, args = {}) {
  if (ended) return {};
  pending++;
  document.body.classList.add("busy");
  try {
    const r = await fetch("/api/command", {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Linkforge-Token": token },
      body: JSON.stringify({ cmd: name, ...args }),
    });
    const j = await r.json();
    if (j.state) render(j.state);
    dialogState = j.dialog || null;
    if (j.ended) end();
    return j;
  } finally {
    if (--pending === 0 && !busyStatus) document.body.classList.remove("busy");
  }
}

async function answer(id, word) {
  await fetch("/api/answer", {
    method: "POST",
    headers: { "Content-Type": "application/json", "X-Linkforge-Token": token },
    body: JSON.stringify({ id, answer: word }),
  });
}

let busyStatus = false;
function connect() {
  events = new EventSource("/api/events?token=" + encodeURIComponent(token));
  const on = (name, fn) => events.addEventListener(name, (e) => fn(JSON.parse(e.data)));
  on("status", (s) => {
    busyStatus = s.busy;
    $("status1").title = "";
    $("status2").textContent = s.text;
    $("progress").value = Math.max(0, s.percent);
    document.body.classList.toggle("busy", s.busy || pending > 0);
  });
  on("progress", (p) => ($("progress").value = Math.max(0, p.percent)));
  on("question", (q) => askQuestion(q));
  on("errorlog", (log) => showErrorLog(log));
  on("message", (m) => messageBox(m.title, m.text));
  on("ended", () => end());
}

function end() {
  if (ended) return;
  ended = true;
  if (events) events.close();
  const div = document.createElement("div");
  div.className = "ended";
  div.id = "ended";
  div.textContent = T.ended;
  document.body.append(div);
}

// --- modal dialogs -------------------------------------------------------------------------

// Shows a dialog above everything; resolves with what close() is given.
function modal(title, build, { id, resizable = false, width, height } = {}) {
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

function button(text, onClick, { isDefault = false } = {}) {
  const b = document.createElement("button");
  const c = caption(text);
  b.append(c.node);
  if (c.key) b.dataset.key = c.key;
  if (isDefault) b.classList.add("default");
  b.addEventListener("click", onClick);
  return b;
}

function footer(box, buttons, split = false) {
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

function body(box) {
  const b = document.createElement("div");
  b.className = "body";
  box.append(b);
  return b;
}

function textBlock(text) {
  const d = document.createElement("div");
  d.className = "text";
  d.textContent = text;
  return d;
}

const questions = [];
function askQuestion(q) {
  if (questions.includes(q.id)) return;
  questions.push(q.id);
  const words =
    q.kind === "confirm"
      ? [["yes", T.yes], ["no", T.no]]
      : [["yes", T.yes], ["no", T.no], ["no-to-all", T.noToAll], ["yes-to-all", T.yesToAll]];
  modal(T.confirmTitle, (box, close) => {
    body(box).append(textBlock(q.text));
    footer(box, words.map(([w, t], i) => button(t, () => close(w), { isDefault: i === 0 })));
    box.addEventListener("keydown", (e) => e.key === "Escape" && close("no"));
  }).then((word) => answer(q.id, word));
}

function messageBox(title, text) {
  return modal(title, (box, close) => {
    body(box).append(textBlock(text));
    footer(box, [button(T.ok, () => close(), { isDefault: true })]);
    box.addEventListener("keydown", (e) => (e.key === "Escape" || e.key === "Enter") && close());
  });
}

// A report list for a dialog: columns of the given widths, with headers when given.
function dialogList(id, widths, headers) {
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

function showErrorLog(log) {
  return modal(T.errorLog, (box, close) => {
    const b = body(box);
    const { list, tbody } = dialogList(null, [35, 640]);
    for (const [no, text] of log.rows) {
      const tr = tbody.insertRow();
      tr.insertCell().textContent = no;
      tr.insertCell().textContent = text;
    }
    const count = document.createElement("div");
    count.id = "error-count";
    count.textContent = log.count;
    b.append(list);
    const closeButton = button(T.closeC, () => close(), { isDefault: true });
    const f = footer(box, [count, closeButton], true);
    f.style.alignItems = "center";
    box.addEventListener("keydown", (e) => (e.key === "Escape" || (e.key === "Enter" && e.target !== closeButton)) && close());
  }, { id: "error-log", resizable: true, width: 400, height: 400 });
}

// --- the lists -----------------------------------------------------------------------------

const LISTS = {
  actions: { el: "list-actions", cols: [T.colLocation, T.colAction], sub: true },
  library: { el: "list-library", cols: [T.colSymbol, T.colInfo], sub: true },
  frames: { el: "list-frames", cols: [T.colFrame], sub: false },
  layers: { el: "list-layers", cols: [T.colLayer, T.colInfo], sub: true },
  strings: { el: "list-strings", cols: [T.colLocation, T.colKind, T.colText], sub: true },
};
const ROW_HEIGHT = 17;

function buildTable(name) {
  const view = LISTS[name];
  const el = $(view.el);
  el.setAttribute("role", "grid");
  el.setAttribute("aria-label", name);
  const table = document.createElement("table");
  const colgroup = document.createElement("colgroup");
  const head = table.createTHead().insertRow();
  view.cols.forEach((text, i) => {
    const col = document.createElement("col");
    colgroup.append(col);
    const th = document.createElement("th");
    th.textContent = text;
    const grip = document.createElement("span");
    grip.className = "grip";
    grip.addEventListener("mousedown", (e) => resizeColumn(e, name, i, col));
    th.append(grip);
    head.append(th);
  });
  table.prepend(colgroup);
  table.createTBody();
  el.append(table);
  view.table = table;
  view.colEls = [...colgroup.children];
  view.version = null;
  el.addEventListener("mousedown", (e) => {
    const tr = e.target.closest("tbody tr");
    if (tr) select(name, tr.rowIndex - 1);
  });
  el.addEventListener("dblclick", (e) => {
    if (e.target.closest("tbody tr")) doubleClick(name);
  });
  el.addEventListener("focus", () => call("enter", { view: name }));
  el.addEventListener("keydown", (e) => listKey(e, name));
  el.addEventListener("contextmenu", (e) => popupMenu(e, name));
}

// Follows the mouse from a mousedown until the button is released: onMove gets the distance
// moved (x, y), onEnd runs once at the end.
function drag(e, onMove, onEnd = () => {}) {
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

function resizeColumn(e, name, i, col) {
  const width = col.getBoundingClientRect().width;
  drag(e, (dx) => (col.style.width = Math.max(10, width + dx) + "px"), reportSettings);
}

function renderList(name, data, widths) {
  const view = LISTS[name];
  view.colEls.forEach((c, i) => {
    if (widths && widths[i] !== undefined && !c.style.width) c.style.width = (widths[i] < 0 ? 150 : widths[i]) + "px";
  });
  const key = JSON.stringify(data.rows);
  const tbody = view.table.tBodies[0];
  if (key !== view.version) {
    view.version = key;
    tbody.replaceChildren();
    for (const row of data.rows) {
      const tr = tbody.insertRow();
      const td = tr.insertCell();
      if (row[1] >= 0) {
        const icon = document.createElement("span");
        icon.className = "icon";
        icon.textContent = ICONS[row[1]] || "";
        td.append(icon);
      }
      td.append(row[0]);
      if (view.sub) for (const text of row.slice(2)) tr.insertCell().textContent = text;
    }
  }
  const selectedChanged = view.selected !== data.selected;
  const topChanged = view.top !== data.top;
  view.selected = data.selected;
  view.top = data.top;
  [...tbody.rows].forEach((tr, i) => {
    tr.classList.toggle("selected", i === data.selected);
    tr.setAttribute("aria-selected", i === data.selected ? "true" : "false");
  });
  const el = $(view.el);
  if (topChanged) {
    // The program placed the row (a reselection): it becomes the second visible row.
    el.scrollTop = data.top * ROW_HEIGHT;
  } else if (selectedChanged && data.selected >= 0) {
    const header = view.table.tHead.offsetHeight;
    const rowTop = data.selected * ROW_HEIGHT;
    if (rowTop < el.scrollTop || rowTop + ROW_HEIGHT > el.scrollTop + el.clientHeight - header)
      tbody.rows[data.selected].scrollIntoView({ block: "nearest" });
  }
}

function select(name, row) {
  if (row === LISTS[name].selected) return;
  return call("select", { view: name, row });
}

function listKey(e, name) {
  const view = LISTS[name];
  const count = view.table.tBodies[0].rows.length;
  const at = view.selected;
  let to = null;
  if (e.key === "ArrowDown") to = Math.min(count - 1, at + 1);
  else if (e.key === "ArrowUp") to = Math.max(0, at - 1);
  else if (e.key === "Home") to = 0;
  else if (e.key === "End") to = count - 1;
  else if (e.key === "PageDown") to = Math.min(count - 1, at + 10);
  else if (e.key === "PageUp") to = Math.max(0, at - 10);
  else if (e.key === "Enter") {
    e.preventDefault();
    doubleClick(name);
    return;
  }
  if (to !== null && count > 0) {
    e.preventDefault();
    select(name, to);
  }
}

function doubleClick(name) {
  const command = { actions: "edit", library: "replace", layers: "changeLayer", strings: "editString" }[name];
  if (command) run(command);
}

// --- the main window -----------------------------------------------------------------------

const COMMANDS = {
  open: { text: T.open, hint: T.openHint, key: "F3", icon: 0, run: () => openDialog() },
  save: { text: T.saveAs, hint: T.saveHint, key: "F2", icon: 1, run: () => saveDialog() },
  preview: { text: T.preview, hint: T.previewHint, key: "F5", icon: 2, run: () => call("togglePreview"),
    checked: (s) => s.preview.open },
  bkgColor: { text: T.bkgColor, hint: T.bkgColorHint, key: "Ctrl+B", icon: 3, run: () => colourDialog() },
  enaActions: { text: T.enaActions, hint: T.enaActionsHint, key: "F7", icon: 5, run: () => call("toggleEnableActions"),
    checked: (s) => s.preview.enableActions },
  help: { text: T.help, key: "F1", icon: 4, run: () => window.open("/help.html?token=" + encodeURIComponent(token), "_blank") },
  about: { text: T.about, run: () => aboutBox() },
  exit: { text: T.exit, run: async () => {
    await reportSettings();
    await call("exit");
  } },
  edit: { text: T.editAction, hint: T.editActionHint, run: () => editAction(), enabled: (s) => s.enabled.edit },
  disable: { text: T.disableAction, hint: T.disableActionHint, run: () => call("disable"), enabled: (s) => s.enabled.disable },
  add: { text: T.addSymbol, hint: T.addSymbolHint, run: () => symbolFromFile("addSymbol", T.selectAddTitle) },
  replace: { text: T.replaceSymbol, hint: T.replaceSymbolHint, enabled: (s) => s.enabled.replace,
    run: () => symbolFromFile("replaceSymbol", T.selectReplaceTitle) },
  modify: { text: T.modifySymbol, hint: T.modifySymbolHint, enabled: (s) => s.enabled.modify, run: () => modifySymbol() },
  changeLayer: { text: T.changeLayer, hint: T.changeLayerHint, enabled: (s) => s.enabled.changeLayer, run: () => changeLayer() },
  hideLayer: { text: T.hideLayer, hint: T.hideLayerHint, enabled: (s) => s.enabled.hideLayer, run: () => call("hideLayer") },
  editString: { text: T.editString, hint: T.editStringHint, enabled: (s) => s.enabled.editString, run: () => editString() },
};
const isEnabled = (name) => {
  const c = COMMANDS[name];
  if (c.off || ended) return false;
  return c.enabled ? !!(state && c.enabled(state)) : true;
};
function run(name) {
  if (isEnabled(name)) COMMANDS[name].run();
}

const MENUS = [
  [T.menuFile, ["open", "save", "-", "preview", "-", "exit"]],
  [T.menuOptions, ["bkgColor", "enaActions", "-", "encoding"]],
  [T.menuHelp, ["help", "about"]],
];
const ENCODINGS = ["GBK", "BIG5", "SHIFT_JIS", "EUC-KR", "WINDOWS-1252", "WINDOWS-1251", "UTF-8"];

function buildMenus() {
  const bar = $("menubar");
  for (const [title, items] of MENUS) {
    const menu = document.createElement("div");
    menu.className = "menu";
    const t = caption(title);
    const head = document.createElement("div");
    head.className = "title";
    head.append(t.node);
    head.setAttribute("role", "menuitem");
    menu.dataset.key = t.key;
    const list = document.createElement("div");
    list.className = "items";
    for (const name of items) {
      if (name === "-") {
        list.append(Object.assign(document.createElement("div"), { className: "sep" }));
        continue;
      }
      if (name === "encoding") {
        for (const enc of ENCODINGS) {
          const item = document.createElement("div");
          item.className = "item encoding";
          item.dataset.encoding = enc;
          item.textContent = T.encoding + ": " + enc;
          item.addEventListener("click", () => {
            closeMenus();
            call("encoding", { name: enc });
          });
          list.append(item);
        }
        continue;
      }
      const c = COMMANDS[name];
      const item = document.createElement("div");
      item.className = "item";
      item.dataset.command = name;
      item.setAttribute("role", "menuitem");
      const cap = caption(c.text);
      item.append(cap.node);
      item.dataset.key = cap.key;
      if (c.key) item.append(Object.assign(document.createElement("span"), { className: "key", textContent: c.key }));
      item.addEventListener("click", () => {
        if (!isEnabled(name)) return;
        closeMenus();
        run(name);
      });
      list.append(item);
    }
    head.addEventListener("click", () => {
      const open = menu.classList.contains("open");
      closeMenus();
      if (!open) menu.classList.add("open");
    });
    menu.append(head, list);
    bar.append(menu);
  }
  document.addEventListener("mousedown", (e) => {
    if (!e.target.closest(".menu")) closeMenus();
  });
}
const closeMenus = () => document.querySelectorAll(".menu.open").forEach((m) => m.classList.remove("open"));

function buildToolbar() {
  const bar = $("toolbar");
  for (const name of ["open", "save", "-", "preview", "-", "bkgColor", "enaActions"]) {
    if (name === "-") {
      bar.append(Object.assign(document.createElement("span"), { className: "sep" }));
      continue;
    }
    const c = COMMANDS[name];
    const b = document.createElement("button");
    b.textContent = ICONS[c.icon];
    b.title = c.hint || plain(c.text);
    b.setAttribute("aria-label", plain(c.text));
    b.dataset.command = name;
    b.addEventListener("click", () => run(name));
    bar.append(b);
  }
}

const BUTTONS = {
  "btn-edit": "edit", "btn-disable": "disable", "btn-add": "add", "btn-replace": "replace",
  "btn-modify": "modify", "btn-change-layer": "changeLayer", "btn-hide-layer": "hideLayer",
  "btn-edit-string": "editString",
};
function buildButtons() {
  for (const [id, name] of Object.entries(BUTTONS)) {
    const b = $(id);
    b.append(caption(COMMANDS[name].text).node);
    if (COMMANDS[name].hint) b.title = COMMANDS[name].hint;
    b.addEventListener("click", () => run(name));
  }
}

const PAGES = [
  ["page-actions", T.tabActions],
  ["page-library", T.tabLibrary],
  ["page-timelines", T.tabTimelines],
  ["page-strings", T.tabStrings],
];
function buildTabs() {
  PAGES.forEach(([id, text], i) => {
    const tab = document.createElement("div");
    tab.className = "tab";
    tab.setAttribute("role", "tab");
    const c = caption(text);
    tab.append(c.node);
    tab.dataset.key = c.key;
    tab.dataset.page = i;
    tab.addEventListener("click", () => showPage(i));
    $("tabs").append(tab);
  });
}
let activePage = 0;
let serverPage = null;
function showPage(i, tell = true) {
  activePage = i;
  document.querySelectorAll("#tabs .tab").forEach((t, k) => t.classList.toggle("active", k === i));
  PAGES.forEach(([id], k) => $(id).classList.toggle("active", k === i));
  if (tell) call("page", { page: i });
}

function render(s) {
  const firstTime = !state;
  state = s;
  document.title = s.caption;
  // Only a page the program changed is shown: an answer to an older command must not take back a
  // tab the user has just chosen.
  if (firstTime || s.activePage !== serverPage) {
    serverPage = s.activePage;
    if (firstTime || s.activePage !== activePage) showPage(s.activePage, false);
  }
  const cols = s.settings.columns;
  renderList("actions", s.lists.actions, cols.actions);
  renderList("library", s.lists.library, cols.library);
  renderList("frames", s.lists.frames, cols.frames);
  renderList("layers", s.lists.layers, cols.layers);
  renderList("strings", s.lists.strings, [250, 120, 500]);
  const filter = $("string-filter");
  if (document.activeElement !== filter && filter.value !== s.stringFilter) filter.value = s.stringFilter;
  if (firstTime) $("panel-frames").style.width = s.settings.panelFramesWidth + "px";
  const combo = $("combo-timeline");
  const items = JSON.stringify(s.timelines.items);
  if (combo.dataset.items !== items) {
    combo.dataset.items = items;
    combo.replaceChildren(...s.timelines.items.map((t, i) => new Option(t, i)));
  }
  combo.selectedIndex = s.timelines.index;
  $("status0").textContent = s.statusText;
  for (const el of document.querySelectorAll("[data-command]")) {
    const c = COMMANDS[el.dataset.command];
    el.classList.toggle("disabled", !isEnabled(el.dataset.command));
    el.classList.toggle("checked", !!(c.checked && c.checked(s)));
    if (el.tagName === "BUTTON") el.disabled = !isEnabled(el.dataset.command);
  }
  renderPreview(s.preview);
  for (const [id, name] of Object.entries(BUTTONS)) $(id).disabled = !isEnabled(name);
  document.querySelectorAll(".item.encoding").forEach((i) => i.classList.toggle("checked", i.dataset.encoding === s.encoding));
}

function reportSettings() {
  if (!state || ended) return Promise.resolve();
  const widths = (name) => LISTS[name].colEls.map((c) => Math.round(c.getBoundingClientRect().width));
  return call("settings", {
    left: window.screenX, top: window.screenY, width: window.outerWidth, height: window.outerHeight,
    columns: { actions: widths("actions"), library: widths("library"), frames: widths("frames"), layers: widths("layers") },
    panelFramesWidth: Math.round($("panel-frames").getBoundingClientRect().width),
  });
}

// --- file dialogs --------------------------------------------------------------------------

async function listFolder(dir, all) {
  const r = await fetch(`/api/files?dir=${encodeURIComponent(dir)}&all=${all ? 1 : 0}&token=${encodeURIComponent(token)}`);
  return r.json();
}

// The open and save dialogs: folders and files of the chosen filter; resolves with a path or null.
function fileDialog(title, startDir, { save = false } = {}) {
  return modal(title, (box, close) => {
    box.id = save ? "save-dialog" : "open-dialog";
    box.style.width = "520px";
    const b = body(box);
    const where = document.createElement("div");
    const up = button(T.upFolder, () => show(current.parent));
    const path = document.createElement("span");
    where.append(up, " ", path);
    const list = document.createElement("div");
    list.className = "list file-list";
    list.tabIndex = 0;
    const table = document.createElement("table");
    table.style.width = "100%";
    list.append(table);
    const nameRow = document.createElement("label");
    nameRow.textContent = T.fileName + " ";
    const name = document.createElement("input");
    name.id = "file-name";
    name.style.width = "360px";
    name.setAttribute("autofocus", "");
    nameRow.append(name);
    const filter = document.createElement("select");
    filter.append(new Option(T.filterSwf, "swf"), new Option(T.filterAll, "all"));
    b.append(where, list, nameRow, filter);
    let current = { dir: startDir };
    async function show(dir) {
      current = await listFolder(dir, filter.value === "all");
      path.textContent = current.dir;
      table.replaceChildren();
      for (const d of current.dirs) addRow("▸ " + d, () => show(current.dir + "/" + d));
      for (const f of current.files) addRow(f, () => accept(), () => (name.value = f));
    }
    function addRow(text, open, pick) {
      const tr = table.insertRow();
      tr.insertCell().textContent = text;
      tr.addEventListener("click", () => {
        table.querySelectorAll("tr").forEach((r) => r.classList.toggle("selected", r === tr));
        if (pick) pick();
      });
      tr.addEventListener("dblclick", open);
    }
    async function accept() {
      let file = name.value.trim();
      if (!file) return;
      if (!file.startsWith("/")) file = current.dir + "/" + file;
      if (save && !/\.[^/]+$/.test(file.split("/").pop())) file += ".swf";
      if (!save) {
        const leaf = file.split("/").pop();
        const folder = file.slice(0, file.length - leaf.length - 1) || "/";
        const listing = await listFolder(folder, true);
        if (listing.dirs.includes(leaf)) return show(file);
      }
      if (save) {
        const folder = file.slice(0, file.lastIndexOf("/")) || "/";
        const listing = await listFolder(folder, true);
        if (listing.files.includes(file.split("/").pop())) {
          const ok = await confirmBox(file + "\n" + T.overwrite);
          if (!ok) return;
        }
      }
      close(file);
    }
    filter.addEventListener("change", () => show(current.dir));
    name.addEventListener("keydown", (e) => e.key === "Enter" && accept());
    footer(box, [button(T.okK, accept, { isDefault: true }), button(T.cancelC, () => close(null))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && close(null));
    show(startDir);
  });
}

function confirmBox(text) {
  return modal(T.confirmTitle, (box, close) => {
    body(box).append(textBlock(text));
    footer(box, [button(T.yes, () => close(true), { isDefault: true }), button(T.no, () => close(false))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && close(false));
  });
}

// --- symbols and layers --------------------------------------------------------------------

async function symbolFromFile(command, title) {
  const file = await fileDialog(title, state.settings.selectDir);
  if (!file) return;
  const r = await call(command, { path: file });
  if (r.ok && r.symbols) await selectSymbol(r.symbols);
}

async function changeLayer() {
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

async function editString() {
  const r = await call("editString");
  if (!r.ok) return;
  const result = await stringDialog(r.text);
  await call("editStringFinish", result);
}

async function modifySymbol() {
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

async function openDialog() {
  const file = await fileDialog(T.openTitle, state.settings.openDir);
  if (file) await call("open", { path: file });
}

async function saveDialog() {
  const file = await fileDialog(T.saveTitle, state.settings.saveDir, { save: true });
  if (file) await call("save", { path: file });
}

// --- the action dialog ---------------------------------------------------------------------

function colour(c) {
  return "#" + c.toString(16).padStart(6, "0");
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

async function editAction() {
  const r = await call("editAction");
  if (!r.ok || !dialogState) return;
  await modal(T.editExpTitle, (box, close) => {
    box.style.minWidth = "400px";
    box.style.minHeight = "300px";
    const b = body(box);
    const rich = document.createElement("div");
    rich.className = "rich";
    rich.id = "script-text";
    rich.style.height = dialogState.panelHeight + "px";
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
      const d = dialogState;
      renderRich(rich, d);
      const tbody = table.tBodies[0];
      tbody.replaceChildren();
      d.rows.forEach((row, i) => {
        const tr = tbody.insertRow();
        tr.classList.toggle("selected", i === d.selected);
        const td = tr.insertCell();
        const icon = Object.assign(document.createElement("span"), { className: "icon", textContent: ["↗", "◎", "✉", "•"][row.image] || "" });
        td.append(icon, row.text);
      });
    }
    const selected = () => dialogState.selected;
    const pick = (i) =>
      serial(async () => {
        if (i < 0 || i >= dialogState.rows.length || editing !== null) return;
        await call("dialogSelect", { row: i });
        draw();
      });
    const editSelected = () => serial(startEdit);
    async function startEdit() {
      const i = selected();
      const row = dialogState.rows[i];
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
      if (selected() < 0 && dialogState.rows.length) pick(0);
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
      } else if (e.key === "ArrowDown") pick(Math.min(dialogState.rows.length - 1, selected() + 1));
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
  }, { id: "edit-action", resizable: true, width: dialogState.width, height: dialogState.height });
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

// --- about ---------------------------------------------------------------------------------

function aboutBox() {
  return modal(T.aboutTitle, (box, close) => {
    box.id = "about";
    box.style.width = "336px";
    const b = body(box);
    const icon = Object.assign(document.createElement("div"), { textContent: "⛓", style: "font-size:48px;text-align:center" });
    const text = Object.assign(document.createElement("div"), { className: "about-text", textContent: T.aboutLines });
    const links = document.createElement("div");
    links.className = "about-links";
    const mail = Object.assign(document.createElement("a"), { textContent: T.mailAddress, title: T.mailHint, href: "mailto:" + T.mailAddress });
    const web = Object.assign(document.createElement("a"), { textContent: T.webAddress, title: T.webHint, href: T.webAddress, target: "_blank", rel: "noopener noreferrer" });
    links.append(mail, web);
    b.append(icon, text, links);
    footer(box, [button(T.ok, () => close(), { isDefault: true })]);
    box.addEventListener("keydown", (e) => (e.key === "Escape" || e.key === "Enter") && close());
  });
}

// --- the preview ---------------------------------------------------------------------------

// The player lives in a sandboxed frame; it is told what to play, and made anew when the
// program says so.
const preview = { version: null, recreations: null, ready: false, pending: null, shown: false, size: null };

function renderPreview(p) {
  const panel = $("preview-panel");
  const frame = $("preview-frame");
  panel.hidden = !p.open;
  if (!p.open) {
    preview.shown = false;
    return;
  }
  if (!preview.shown) {
    // Opened: at the place and size it had.
    preview.shown = true;
    const b = p.bounds;
    Object.assign(panel.style, { left: b.left + "px", top: b.top + "px", width: b.width + "px", height: b.height + "px" });
    preview.size = [b.width, b.height];
  }
  if (preview.recreations !== p.recreations || !frame.getAttribute("src")) {
    preview.recreations = p.recreations;
    preview.ready = false;
    frame.src = "/player.html?token=" + encodeURIComponent(playerToken) + "&n=" + p.recreations;
    preview.version = null;
  }
  if (preview.version !== p.version) {
    preview.version = p.version;
    preview.pending = { url: `/api/movie/${playerToken}/${p.version}`, background: p.background, play: p.play };
    postPreview();
  }
}

function postPreview() {
  if (!preview.ready || !preview.pending) return;
  $("preview-frame").contentWindow.postMessage(preview.pending, "*");
  preview.pending = null;
}

window.addEventListener("message", (e) => {
  if (e.source === $("preview-frame").contentWindow && e.data && e.data.playerReady) {
    preview.ready = true;
    postPreview();
  }
});

function reportPreviewBounds() {
  const r = $("preview-panel").getBoundingClientRect();
  preview.size = [Math.round(r.width), Math.round(r.height)];
  call("previewBounds", { left: Math.round(r.left), top: Math.round(r.top), width: preview.size[0], height: preview.size[1] });
}

$("preview-close").addEventListener("click", () => call("togglePreview"));
$("preview-caption").addEventListener("mousedown", (e) => {
  if (e.target.closest("button")) return;
  const panel = $("preview-panel");
  const r = panel.getBoundingClientRect();
  drag(e, (dx, dy) => {
    panel.style.left = Math.max(0, r.left + dx) + "px";
    panel.style.top = Math.max(0, r.top + dy) + "px";
  }, reportPreviewBounds);
});
// A resize by the panel's corner is reported once it has settled.
let previewResize = null;
new ResizeObserver(() => {
  const r = $("preview-panel").getBoundingClientRect();
  if (!preview.shown || !preview.size || (Math.round(r.width) === preview.size[0] && Math.round(r.height) === preview.size[1])) return;
  clearTimeout(previewResize);
  previewResize = setTimeout(reportPreviewBounds, 400);
}).observe($("preview-panel"));

// The colour dialog: OK sets the preview's background, Cancel returns to the movie's own.
function colourDialog() {
  return modal(T.colorTitle, (box, close) => {
    const input = Object.assign(document.createElement("input"), { type: "color", id: "colour", value: "#" + (state.bkgColor || "FFFFFF").toLowerCase() });
    body(box).append(input);
    const done = (colour) => {
      close();
      call("background", { colour });
    };
    footer(box, [button(T.okK, () => done(input.value.slice(1)), { isDefault: true }), button(T.cancelC, () => done(""))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && done(""));
  }, { id: "colour-dialog" });
}

// --- keys, drops, start --------------------------------------------------------------------

function popupMenu(e, name) {
  const items = { actions: ["edit", "disable"], library: ["add", "replace", "modify"], layers: ["changeLayer", "hideLayer"] }[name];
  if (!items) return;
  e.preventDefault();
  closeMenus();
  const menu = document.createElement("div");
  menu.className = "menu open popup";
  menu.style.position = "fixed";
  menu.style.left = e.clientX + "px";
  menu.style.top = e.clientY + "px";
  const list = document.createElement("div");
  list.className = "items";
  list.style.top = "0";
  for (const c of items) {
    const item = document.createElement("div");
    item.className = "item" + (isEnabled(c) ? "" : " disabled");
    item.append(caption(COMMANDS[c].text).node);
    item.addEventListener("click", () => {
      menu.remove();
      run(c);
    });
    list.append(item);
  }
  menu.append(list);
  document.body.append(menu);
  const away = (m) => {
    if (!menu.contains(m.target)) {
      menu.remove();
      document.removeEventListener("mousedown", away);
    }
  };
  document.addEventListener("mousedown", away);
}

document.addEventListener("keydown", (e) => {
  if ($("modals").children.length || ended) return;
  const keys = { F3: "open", F2: "save", F1: "help", F5: "preview", F7: "enaActions" };
  if (keys[e.key]) {
    e.preventDefault();
    run(keys[e.key]);
    return;
  }
  if (e.ctrlKey && e.key.toLowerCase() === "b") {
    e.preventDefault();
    run("bkgColor");
    return;
  }
  if (e.altKey) {
    const k = e.key.toLowerCase();
    const menu = [...document.querySelectorAll("#menubar .menu")].find((m) => m.dataset.key === k);
    if (menu) {
      e.preventDefault();
      closeMenus();
      menu.classList.add("open");
      return;
    }
    const tab = [...document.querySelectorAll("#tabs .tab")].find((t) => t.dataset.key === k);
    if (tab) {
      e.preventDefault();
      showPage(Number(tab.dataset.page));
    }
    return;
  }
  const open = document.querySelector("#menubar .menu.open");
  if (open) {
    if (e.key === "Escape") closeMenus();
    const item = [...open.querySelectorAll(".item")].find((i) => i.dataset.key === e.key.toLowerCase());
    if (item) {
      e.preventDefault();
      item.click();
    }
  }
});

document.addEventListener("dragover", (e) => {
  e.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", async (e) => {
  e.preventDefault();
  document.body.classList.remove("dropping");
  for (const file of e.dataTransfer.files) {
    const bytes = await file.arrayBuffer();
    pending++;
    document.body.classList.add("busy");
    try {
      const r = await fetch(`/api/upload?name=${encodeURIComponent(file.name)}&token=${encodeURIComponent(token)}`, {
        method: "POST",
        headers: { "Content-Type": "application/octet-stream" },
        body: bytes,
      });
      const j = await r.json();
      if (j.state) render(j.state);
    } finally {
      if (--pending === 0 && !busyStatus) document.body.classList.remove("busy");
    }
  }
});

let resizeTimer = null;
window.addEventListener("resize", () => {
  clearTimeout(resizeTimer);
  resizeTimer = setTimeout(reportSettings, 500);
});
$("combo-timeline").addEventListener("change", (e) => call("select", { view: "timelines", row: e.target.selectedIndex }));
$("combo-timeline").addEventListener("focus", () => call("enter", { view: "timelines" }));

function splitter() {
  $("splitter-frames").addEventListener("mousedown", (e) => {
    const panel = $("panel-frames");
    const w = panel.offsetWidth;
    drag(e, (dx) => (panel.style.width = Math.max(40, w + dx) + "px"), reportSettings);
  });
}

buildMenus();
buildToolbar();
buildTabs();
buildButtons();
Object.keys(LISTS).forEach(buildTable);
{
  // The strings page's filter: the program lists the strings that hold the text.
  const filter = $("string-filter");
  filter.placeholder = T.stringFilter.replace(/&/g, "");
  let timer = null;
  filter.addEventListener("input", () => {
    clearTimeout(timer);
    timer = setTimeout(() => call("stringFilter", { text: filter.value }), 200);
  });
}
splitter();
connect();
call("ready");
