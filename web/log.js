// The log of the last command that logged anything: its counts in the status bar, which open the
// log panel beside the lists. Only the log of an error that stopped the work comes up by itself,
// as a dialog; warnings, and errors the user chose to go on after, wait in the panel.
import { $, holdsRows } from "./connection.js";
import { body, button, dialogList, footer, modal, plain } from "./dom.js";
import { language, logCounts, T } from "./texts.js";

const MARKS = { warning: "⚠", error: "✖", answered: "✔" };
const log = { version: null, rows: [], warnings: 0, errors: 0 };
let closeStopped = null;

// A row: [number, the line as logged, kind, the line in plain English, the log's code]. English
// reads the plain words; the line as logged, with its code, is the row's details.
function fillRows(tbody) {
  tbody.replaceChildren();
  for (const [no, text, kind, plainText, code] of log.rows) {
    const tr = tbody.insertRow();
    tr.className = kind;
    tr.insertCell().textContent = no;
    const td = tr.insertCell();
    const english = language === "en" && plainText;
    td.append(Object.assign(document.createElement("span"), { className: "icon", textContent: MARKS[kind] || "" }), english ? plainText : text);
    if (english && code) td.append(Object.assign(document.createElement("span"), { className: "log-code", textContent: ` [${code}]` }));
    if (english) td.title = text;
  }
}

// An error stopped the work unless the user was asked and went on (the next line is the answer).
const stopped = (rows) => rows.some(([, , kind], i) => kind === "error" && rows[i + 1]?.[2] !== "answered");

// data: { version, warnings, errors, rows (only when they changed) }.
export function renderLog(data) {
  const fresh = data.version !== log.version;
  if (data.rows !== undefined) {
    log.rows = data.rows;
    holdsRows("log", data.version);
  }
  Object.assign(log, { version: data.version, warnings: data.warnings, errors: data.errors });
  relabelLog();
  if (!fresh) return;
  if (stopped(log.rows)) showStoppedWork();
}

// The texts of the indicator and the panel in the language of the moment.
export function relabelLog() {
  fillRows($("log-list").querySelector("tbody"));
  const indicator = $("log-status");
  indicator.hidden = log.rows.length === 0;
  // A log of answers only has nothing to count.
  indicator.textContent = log.warnings + log.errors > 0 ? logCounts(log.warnings, log.errors) : T.errorLog;
  indicator.title = T.logHint;
  indicator.classList.toggle("errors", log.errors > 0);
  $("log-title").textContent = T.errorLog;
  $("log-close").title = plain(T.closeC);
  $("log-close").setAttribute("aria-label", plain(T.closeC));
  $("log-count").textContent = logCounts(log.warnings, log.errors);
}

export function openLogPanel(open = true) {
  $("log-panel").hidden = !open;
  if (open) $("log-list").focus();
}

// The work stopped: the log comes up, and the window waits until it is closed.
function showStoppedWork() {
  if (closeStopped) closeStopped();
  let mine = null;
  modal(T.errorLog, (box, close) => {
    mine = closeStopped = close;
    const { list, tbody } = dialogList(null, [35, 640]);
    fillRows(tbody);
    body(box).append(list);
    const count = Object.assign(document.createElement("div"), { id: "error-count", textContent: logCounts(log.warnings, log.errors) });
    const closeButton = button(T.closeC, () => close(), { isDefault: true });
    footer(box, [count, closeButton], true).style.alignItems = "center";
    box.addEventListener("keydown", (e) => (e.key === "Escape" || (e.key === "Enter" && e.target !== closeButton)) && close());
  }, { id: "error-log", resizable: true, width: 400, height: 400 }).then(() => {
    if (closeStopped === mine) closeStopped = null;
  });
}

export function setupLog() {
  $("log-status").addEventListener("click", () => openLogPanel($("log-panel").hidden));
  $("log-close").addEventListener("click", () => openLogPanel(false));
  $("log-list").addEventListener("keydown", (e) => e.key === "Escape" && openLogPanel(false));
}
