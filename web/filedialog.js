// The open and save dialogs: folders and files served by the program.
import { app, call, listFolder } from "./connection.js";
import { body, button, confirmBox, footer, modal } from "./dom.js";
import { T } from "./texts.js";

// The open and save dialogs: folders and files of the chosen filter; resolves with a path or null.
// With folder, it chooses a folder: the one shown, or the one of the name typed.
export function fileDialog(title, startDir, { save = false, folder = false } = {}) {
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
      if (folder && !file) return close(current.dir);
      if (!file) return;
      if (!file.startsWith("/")) file = current.dir + "/" + file;
      if (save && !/\.[^/]+$/.test(file.split("/").pop())) file += ".swf";
      if (!save) {
        const leaf = file.split("/").pop();
        const folder = file.slice(0, file.length - leaf.length - 1) || "/";
        const listing = await listFolder(folder, true);
        if (listing.dirs.includes(leaf)) return folder ? close(file) : show(file);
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

export async function openDialog() {
  const file = await fileDialog(T.openTitle, app.state.settings.OpenSwfDir);
  if (file) await call("open", { path: file });
}

export async function saveDialog() {
  const file = await fileDialog(T.saveTitle, app.state.settings.SaveSwfDir, { save: true });
  if (file) await call("save", { path: file });
}
