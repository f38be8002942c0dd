// The Collection page: a folder scanned on every core (into a database when one is named), the
// hosts its movies call, their calls, and a host given a new prefix: the changes shown first,
// then applied with backups. The program does the work; the page asks and shows.
import { $, app, call, token } from "./connection.js";
import { body, button, footer, messageBox, modal } from "./dom.js";
import { fileDialog } from "./filedialog.js";
import { LISTS } from "./lists.js";
import { T } from "./texts.js";

// Whether a long command of this page is running: its Cancel button shows meanwhile.
let working = false;

async function runLong(name, args) {
  working = true;
  $("btn-cancel-work").hidden = false;
  try {
    const r = await call(name, args);
    if (r.problem) messageBox(T.appTitle, r.problem);
    return r;
  } finally {
    working = false;
    $("btn-cancel-work").hidden = true;
  }
}

// Stops the scan or the replace running; sent beside the queue of commands, which it waits behind.
function cancelWork() {
  if (!working) return;
  fetch("/api/cancel", { method: "POST", headers: { "X-Linkforge-Token": token } });
}

// The folder and, optionally, the database to scan it into.
function folderDialog() {
  return modal(T.folderTitle, async (box, close) => {
    box.id = "folder-dialog";
    box.style.width = "520px";
    const b = body(box);
    const folder = document.createElement("input");
    folder.id = "folder-path";
    folder.style.width = "400px";
    folder.value = app.state.collection.folder || app.state.settings.OpenSwfDir.replace(/\*$/, "");
    const browse = button("...", async () => {
      const chosen = await fileDialog(T.folderTitle, folder.value || "/", { folder: true });
      if (chosen) folder.value = chosen;
    });
    const dbLabel = document.createElement("label");
    dbLabel.textContent = T.databaseOptional;
    const database = document.createElement("input");
    database.id = "database-path";
    database.style.width = "400px";
    database.value = app.state.collection.database;
    b.append(folder, " ", browse, document.createElement("br"), dbLabel, document.createElement("br"), database);
    const ok = () => folder.value.trim() && close({ folder: folder.value.trim(), database: database.value.trim() });
    folder.addEventListener("keydown", (e) => e.key === "Enter" && ok());
    footer(box, [button(T.scan, ok, { isDefault: true }), button(T.cancelC, () => close(null))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && close(null));
  });
}

async function openFolder() {
  const chosen = await folderDialog();
  if (!chosen) return;
  call("page", { page: 4 });
  await runLong("openFolder", { path: chosen.folder, database: chosen.database });
}

async function openDatabase() {
  const file = await fileDialog(T.databaseTitle, app.state.settings.OpenSwfDir, {});
  if (!file) return;
  call("page", { page: 4 });
  const r = await call("openDatabase", { path: file });
  if (r.problem) messageBox(T.appTitle, r.problem);
}

// A new prefix for the host chosen, or a rules file; then the changes are shown on the page.
function replaceDialog() {
  // The rows are the page's: the program sends them only when they change.
  const hosts = LISTS.hosts;
  const host = hosts.selected >= 0 && hosts.rows[hosts.selected] ? hosts.rows[hosts.selected][0] : "";
  return modal(T.replaceTitle, (box, close) => {
    box.id = "replace-dialog";
    box.style.width = "520px";
    const b = body(box);
    const label = document.createElement("label");
    label.textContent = T.newPrefixFor + host;
    const prefix = document.createElement("input");
    prefix.id = "new-prefix";
    prefix.style.width = "400px";
    prefix.value = host;
    const rulesLabel = document.createElement("label");
    rulesLabel.textContent = T.orRulesFile;
    const rules = document.createElement("input");
    rules.id = "rules-path";
    rules.style.width = "400px";
    const browse = button("...", async () => {
      const chosen = await fileDialog(T.orRulesFile, app.state.collection.folder || "/", {});
      if (chosen) rules.value = chosen;
    });
    b.append(label, document.createElement("br"), prefix, document.createElement("br"), rulesLabel,
      document.createElement("br"), rules, " ", browse);
    const ok = () => close({ prefix: prefix.value.trim(), rules: rules.value.trim() });
    prefix.addEventListener("keydown", (e) => e.key === "Enter" && ok());
    footer(box, [button(T.showChanges, ok, { isDefault: true }), button(T.cancelC, () => close(null))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && close(null));
  });
}

async function replaceHosts() {
  const chosen = await replaceDialog();
  if (chosen) await runLong("planReplace", chosen);
}

export const COLLECTION_COMMANDS = {
  openFolder: { text: "openFolder", hint: "openFolderHint", icon: 0, word: "toolOpenFolder", run: openFolder },
  openDatabase: { text: "openDatabase", hint: "openDatabaseHint", run: openDatabase },
  collectionReplace: { text: "collectionReplace", hint: "collectionReplaceHint", run: replaceHosts,
    enabled: (s) => s.lists.hosts.selected >= 0 || s.lists.hosts.count > 0 },
};

export function setupCollection() {
  $("btn-cancel-work").addEventListener("click", cancelWork);
  $("btn-apply-changes").addEventListener("click", () => runLong("applyReplace", {}));
  $("btn-discard-changes").addEventListener("click", () => call("discardPlan"));
}

export function relabelCollection() {
  $("btn-cancel-work").textContent = T.cancelWork;
  $("btn-apply-changes").textContent = T.applyChanges;
  $("btn-discard-changes").textContent = T.discardChanges;
}

export function renderCollection(s) {
  const c = s.collection;
  const where = c.database && !c.folder ? c.database : c.folder;
  $("collection-summary").textContent = !where ? "" :
    where + " — " + T.collectionSummary.replace("{movies}", c.movies).replace("{errors}", c.errors) +
    (c.cancelled ? " — " + T.collectionCancelled : "");
  const changes = s.lists.changes.count;
  $("changes-panel").hidden = changes === 0;
  $("btn-apply-changes").hidden = !c.plan;
  $("btn-discard-changes").hidden = changes === 0;
  $("changes-summary").textContent = c.plan ? T.planSummary.replace("{n}", changes) : "";
}
