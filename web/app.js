// The window: draws the state the program sends and passes the user's choices back. Every
// command runs in the program; the page only shows, asks and forwards.
import { editAction } from "./actiondialog.js";
import { aboutBox, askQuestion, colourDialog } from "./boxes.js";
import { $, app, call, connect, token, upload, whenState } from "./connection.js";
import { caption, drag, messageBox, plain } from "./dom.js";
import { openDialog, saveDialog } from "./filedialog.js";
import { buildTable, columnWidths, ICONS, LISTS, listHooks, relabelTables, renderList } from "./lists.js";
import { openLogPanel, relabelLog, renderLog, setupLog } from "./log.js";
import { relabelPreview, renderPreview, setupPreview } from "./preview.js";
import { COLLECTION_COMMANDS, relabelCollection, renderCollection, setupCollection } from "./collection.js";
import { changeLayer, editString, modifySymbol, symbolFromFile } from "./symboldialogs.js";
import { language, T, useLanguage } from "./texts.js";

// Texts are keys of the text tables, looked up whenever the window is labelled; `word` is what
// the command's tool bar button says beside its symbol.
const COMMANDS = {
  open: { text: "open", hint: "openHint", key: "Ctrl+O", icon: 0, word: "toolOpen", run: () => openDialog() },
  save: { text: "save", hint: "saveNowHint", key: "Ctrl+S", icon: 1, word: "toolSave", run: () => save() },
  saveAs: { text: "saveAs", hint: "saveHint", key: "F2", run: () => saveDialog() },
  preview: { text: "preview", hint: "previewHint", key: "F5", icon: 2, word: "toolPreview", run: () => call("togglePreview"),
    checked: (s) => s.preview.open },
  bkgColor: { text: "bkgColor", hint: "bkgColorHint", key: "Ctrl+B", icon: 3, word: "toolBkgColor", run: () => colourDialog() },
  enaActions: { text: "enaActions", hint: "enaActionsHint", key: "F7", icon: 5, word: "toolEnaActions",
    run: () => call("toggleEnableActions"), checked: (s) => s.preview.enableActions },
  undo: { text: "undo", hint: "undoHint", key: "Ctrl+Z", icon: 20, word: "toolUndo", run: () => call("undo"),
    enabled: (s) => s.enabled.undo },
  redo: { text: "redo", hint: "redoHint", key: "Ctrl+Y", icon: 21, word: "toolRedo", run: () => call("redo"),
    enabled: (s) => s.enabled.redo },
  // A flag of the settings, kept there as the preview's mode is.
  keepBackup: { text: "keepBackup", hint: "keepBackupHint", checked: (s) => s.settings.KeepBackup,
    run: () => call("settings", { values: { KeepBackup: !app.state.settings.KeepBackup } }) },
  help: { text: "help", key: "F1", icon: 4,
    run: () => window.open(`/help.html?token=${encodeURIComponent(token)}&lang=${language}`, "_blank") },
  about: { text: "about", run: () => aboutBox() },
  exit: { text: "exit", run: async () => {
    await reportSettings();
    await call("exit");
  } },
  // The log as it is now, with anything logged since the last command.
  errorLog: { text: "errorLogMenu", run: () => call("state").then(() => openLogPanel()) },
  // Also named in its own language, for whoever cannot read the one shown.
  languageZh: { text: "languageZh", run: () => call("language", { code: "zh" }), checked: (s) => s.language === "zh",
    native: { lang: "zh-CN", text: "中文" } },
  languageEn: { text: "languageEn", run: () => call("language", { code: "en" }), checked: (s) => s.language === "en" },
  edit: { text: "editAction", hint: "editActionHint", run: () => editAction(), enabled: (s) => s.enabled.edit },
  disable: { text: "disableAction", hint: "disableActionHint", run: () => call("disable"), enabled: (s) => s.enabled.disable },
  add: { text: "addSymbol", hint: "addSymbolHint", run: () => symbolFromFile("addSymbol", T.selectAddTitle) },
  replace: { text: "replaceSymbol", hint: "replaceSymbolHint", enabled: (s) => s.enabled.replace,
    run: () => symbolFromFile("replaceSymbol", T.selectReplaceTitle) },
  modify: { text: "modifySymbol", hint: "modifySymbolHint", enabled: (s) => s.enabled.modify, run: () => modifySymbol() },
  changeLayer: { text: "changeLayer", hint: "changeLayerHint", enabled: (s) => s.enabled.changeLayer, run: () => changeLayer() },
  hideLayer: { text: "hideLayer", hint: "hideLayerHint", enabled: (s) => s.enabled.hideLayer, run: () => call("hideLayer") },
  editString: { text: "editString", hint: "editStringHint", enabled: (s) => s.enabled.editString, run: () => editString() },
  ...COLLECTION_COMMANDS,
};
const isEnabled = (name) => {
  const c = COMMANDS[name];
  if (app.ended) return false;
  return c.enabled ? !!(app.state && c.enabled(app.state)) : true;
};
function run(name) {
  if (isEnabled(name)) COMMANDS[name].run();
}

// Save writes the movie's own file; a movie with none (a dropped one) is saved as a new file.
function save() {
  const file = app.state && app.state.file;
  if (file && file.startsWith("/")) return call("save", { path: file });
  return saveDialog();
}

const MENUS = [
  ["menuFile", ["open", "openFolder", "openDatabase", "save", "saveAs", "-", "preview", "-", "exit"]],
  ["menuEdit", ["undo", "redo", "-", "edit", "disable", "-", "errorLog"]],
  ["menuOptions", ["bkgColor", "enaActions", "-", "keepBackup", "-", "languageZh", "languageEn", "-", "encoding"]],
  ["menuHelp", ["help", "about"]],
];
const ENCODINGS = ["GBK", "BIG5", "SHIFT_JIS", "EUC-KR", "WINDOWS-1252", "WINDOWS-1251", "UTF-8"];

function menuItem(name) {
  const c = COMMANDS[name];
  const item = document.createElement("div");
  item.className = "item";
  item.dataset.command = name;
  item.setAttribute("role", "menuitem");
  const cap = caption(T[c.text]);
  item.append(cap.node);
  if (c.native && T[c.text] !== c.native.text) {
    item.firstChild.append(" ", Object.assign(document.createElement("span"), { lang: c.native.lang, textContent: c.native.text }));
  }
  item.dataset.key = cap.key;
  if (c.key) item.append(Object.assign(document.createElement("span"), { className: "key", textContent: c.key }));
  if (c.hint) item.title = T[c.hint];
  item.addEventListener("click", () => {
    if (!isEnabled(name)) return;
    closeMenus();
    run(name);
  });
  return item;
}

function buildMenus() {
  const bar = $("menubar");
  bar.replaceChildren();
  for (const [title, items] of MENUS) {
    const menu = document.createElement("div");
    menu.className = "menu";
    const t = caption(T[title]);
    const head = document.createElement("div");
    head.className = "title";
    head.append(t.node);
    head.setAttribute("role", "menuitem");
    menu.dataset.key = t.key;
    const list = document.createElement("div");
    list.className = "items";
    for (const name of items) {
      if (name === "-") list.append(Object.assign(document.createElement("div"), { className: "sep" }));
      else if (name === "encoding") list.append(...ENCODINGS.map(encodingItem));
      else list.append(menuItem(name));
    }
    head.addEventListener("click", () => {
      const open = menu.classList.contains("open");
      closeMenus();
      if (!open) menu.classList.add("open");
    });
    menu.append(head, list);
    bar.append(menu);
  }
}

function encodingItem(enc) {
  const item = document.createElement("div");
  item.className = "item encoding";
  item.dataset.encoding = enc;
  item.textContent = T.encoding + ": " + enc;
  item.addEventListener("click", () => {
    closeMenus();
    call("encoding", { name: enc });
  });
  return item;
}
const closeMenus = () => document.querySelectorAll(".menu.open").forEach((m) => m.classList.remove("open"));

function buildToolbar() {
  const bar = $("toolbar");
  bar.replaceChildren();
  for (const name of ["open", "openFolder", "save", "-", "undo", "redo", "-", "preview", "-", "bkgColor", "enaActions"]) {
    if (name === "-") {
      bar.append(Object.assign(document.createElement("span"), { className: "sep" }));
      continue;
    }
    const c = COMMANDS[name];
    const b = document.createElement("button");
    b.append(Object.assign(document.createElement("span"), { className: "glyph", textContent: ICONS[c.icon] }),
      Object.assign(document.createElement("span"), { className: "word", textContent: T[c.word] }));
    b.title = (T[c.hint] || plain(T[c.text])) + (c.key ? ` (${c.key})` : "");
    b.setAttribute("aria-label", plain(T[c.text]));
    b.dataset.command = name;
    b.addEventListener("click", () => run(name));
    bar.append(b);
  }
}

const BUTTONS = {
  "btn-edit": "edit", "btn-disable": "disable", "btn-add": "add", "btn-replace": "replace",
  "btn-modify": "modify", "btn-change-layer": "changeLayer", "btn-hide-layer": "hideLayer",
  "btn-edit-string": "editString", "btn-open-folder": "openFolder", "btn-collection-replace": "collectionReplace",
};
function labelButtons() {
  for (const [id, name] of Object.entries(BUTTONS)) {
    const b = $(id);
    b.replaceChildren(caption(T[COMMANDS[name].text]).node);
    b.title = COMMANDS[name].hint ? T[COMMANDS[name].hint] : "";
  }
}

// Each page, its tab's text and its filter box.
const PAGES = [
  ["page-actions", "tabActions", "filter-actions"],
  ["page-library", "tabLibrary", "filter-library"],
  ["page-timelines", "tabTimelines", "filter-frames"],
  ["page-strings", "tabStrings", "filter-strings"],
  ["page-collection", "tabCollection", "filter-hosts"],
];
function buildTabs() {
  $("tabs").replaceChildren();
  PAGES.forEach(([, text], i) => {
    const tab = document.createElement("div");
    tab.className = "tab";
    tab.setAttribute("role", "tab");
    const c = caption(T[text]);
    tab.append(c.node);
    tab.dataset.key = c.key;
    tab.dataset.page = i;
    tab.classList.toggle("active", i === activePage);
    tab.setAttribute("aria-selected", i === activePage ? "true" : "false");
    tab.addEventListener("click", () => showPage(i));
    $("tabs").append(tab);
  });
}
let activePage = 0;
let serverPage = null;
function showPage(i, tell = true) {
  activePage = i;
  document.querySelectorAll("#tabs .tab").forEach((t, k) => {
    t.classList.toggle("active", k === i);
    t.setAttribute("aria-selected", k === i ? "true" : "false");
  });
  PAGES.forEach(([id], k) => $(id).classList.toggle("active", k === i));
  if (tell) call("page", { page: i });
}

// Every text of the window in the language of the moment.
function labelWindow() {
  buildMenus();
  buildToolbar();
  buildTabs();
  labelButtons();
  relabelTables();
  relabelPreview();
  relabelLog();
  relabelCollection();
  for (const box of document.querySelectorAll("input.filter")) {
    box.placeholder = T.filter;
    box.setAttribute("aria-label", T.filter);
  }
}

// Speaks the program's language: it says which with its state and with what it asks.
function follow(code) {
  if (!code || code === language) return;
  useLanguage(code);
  labelWindow();
}

function render(s) {
  const firstTime = !app.state;
  app.state = s;
  follow(s.language);
  document.body.classList.remove("starting");
  // An unsaved movie is marked in the title.
  document.title = (s.modified ? "*" : "") + s.caption;
  // Only a page the program changed is shown: an answer to an older command must not take back a
  // tab the user has just chosen.
  if (firstTime || s.activePage !== serverPage) {
    serverPage = s.activePage;
    if (firstTime || s.activePage !== activePage) showPage(s.activePage, false);
  }
  for (const name of Object.keys(LISTS)) renderList(name, s.lists[name], s.settings);
  // What a box shows is the program's filter, unless the user is typing in it.
  for (const box of document.querySelectorAll("input.filter")) {
    const filter = s.lists[box.dataset.list].filter;
    if (document.activeElement !== box && box.value !== filter) box.value = filter;
  }
  if (firstTime) $("panel-frames").style.width = s.settings.PanelFramesWidth + "px";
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
  renderPreview(s.preview, s.settings);
  renderLog(s.log);
  renderCollection(s);
  for (const [id, name] of Object.entries(BUTTONS)) $(id).disabled = !isEnabled(name);
  document.querySelectorAll(".item.encoding").forEach((i) => i.classList.toggle("checked", i.dataset.encoding === s.encoding));
}

function reportSettings() {
  if (!app.state || app.ended) return Promise.resolve();
  const values = { Left: window.screenX, Top: window.screenY, Width: window.outerWidth, Height: window.outerHeight,
    PanelFramesWidth: Math.round($("panel-frames").getBoundingClientRect().width) };
  for (const [name, view] of Object.entries(LISTS))
    columnWidths(name).forEach((w, i) => typeof view.widths[i] === "string" && (values[view.widths[i]] = w));
  return call("settings", { values });
}

// --- keys, drops, start --------------------------------------------------------------------

function doubleClick(name) {
  const command = { actions: "edit", library: "replace", layers: "changeLayer", strings: "editString" }[name];
  if (command) run(command);
  // A call of the collection opens its movie in the other pages.
  if (name === "calls") call("openCall", { row: LISTS.calls.selected });
}

function popupMenu(e, name) {
  const items = { actions: ["edit", "disable"], library: ["add", "replace", "modify"], layers: ["changeLayer", "hideLayer"] }[name];
  if (!items) return;
  e.preventDefault();
  closeMenus();
  const menu = document.createElement("div");
  menu.className = "menu open popup";
  menu.style.left = e.clientX + "px";
  menu.style.top = e.clientY + "px";
  const list = document.createElement("div");
  list.className = "items";
  list.style.top = "0";
  for (const c of items) {
    const item = document.createElement("div");
    item.className = "item" + (isEnabled(c) ? "" : " disabled");
    item.append(caption(T[COMMANDS[c].text]).node);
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

const KEYS = { F3: "open", F2: "saveAs", F1: "help", F5: "preview", F7: "enaActions" };
const CTRL_KEYS = { o: "open", s: "save", b: "bkgColor", z: "undo", y: "redo" };
// Keys a text box keeps for its own text.
const TEXT_KEYS = new Set(["z", "y"]);

document.addEventListener("keydown", (e) => {
  if ($("modals").children.length || app.ended) return;
  if (e.ctrlKey && !e.altKey && e.key.toLowerCase() === "f") {
    e.preventDefault();
    const box = $(PAGES[activePage][2]);
    box.focus();
    box.select();
    return;
  }
  const typing = e.target.closest && e.target.closest("input, textarea");
  const ctrl = e.ctrlKey && !e.altKey && !(typing && TEXT_KEYS.has(e.key.toLowerCase()));
  const command = ctrl ? CTRL_KEYS[e.key.toLowerCase()] : !e.ctrlKey && !e.altKey && KEYS[e.key];
  if (command) {
    e.preventDefault();
    run(command);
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
document.addEventListener("mousedown", (e) => {
  if (!e.target.closest(".menu")) closeMenus();
});

document.addEventListener("dragover", (e) => {
  e.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", async (e) => {
  e.preventDefault();
  document.body.classList.remove("dropping");
  for (const file of e.dataTransfer.files) await upload(file);
});

let resizeTimer = null;
window.addEventListener("resize", () => {
  clearTimeout(resizeTimer);
  resizeTimer = setTimeout(reportSettings, 500);
});
$("combo-timeline").addEventListener("change", (e) => call("select", { view: "timelines", row: e.target.selectedIndex }));
$("combo-timeline").addEventListener("focus", () => call("enter", { view: "timelines" }));
$("splitter-frames").addEventListener("mousedown", (e) => {
  const panel = $("panel-frames");
  const w = panel.offsetWidth;
  drag(e, (dx) => (panel.style.width = Math.max(40, w + dx) + "px"), reportSettings);
});
// Each page's filter: the program fills the list again with the rows that hold the text.
for (const box of document.querySelectorAll("input.filter")) {
  let timer = null;
  box.addEventListener("input", () => {
    clearTimeout(timer);
    timer = setTimeout(() => call("filter", { view: box.dataset.list, text: box.value }), 200);
  });
  box.addEventListener("keydown", (e) => {
    if (e.key === "Escape" && box.value) {
      e.preventDefault();
      box.value = "";
      clearTimeout(timer);
      call("filter", { view: box.dataset.list, text: "" });
    }
  });
}
for (const [id, name] of Object.entries(BUTTONS)) $(id).addEventListener("click", () => run(name));
Object.assign(listHooks, { doubleClick, popup: popupMenu, resized: reportSettings });
Object.keys(LISTS).forEach(buildTable);
setupPreview();
setupLog();
setupCollection();
labelWindow();
whenState(render);
connect({
  question: (q) => {
    follow(q.language);
    askQuestion(q);
  },
  message: (m) => {
    follow(m.language);
    messageBox(m.title, m.text);
  },
});
// The browser's language is the window's until one is chosen (the program knows whether one was);
// the movies named on the command line open once the page speaks the program's.
call("hello", { language: navigator.language || "" }).then(() => call("ready"));
