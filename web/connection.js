// The connection to the program: commands, answers to its questions, and the events it sends.
import { T } from "./texts.js";

export const $ = (id) => document.getElementById(id);
export const token = new URLSearchParams(location.search).get("token") || "";
// The preview's frame gets only this one: it opens the player's files and the movie, nothing else.
export const playerToken = document.querySelector('meta[name="player-token"]').content;

// What the program last said: the window's state and the open action dialog's.
export const app = { state: null, dialog: null, ended: false };
let onState = () => {};
// The rows each list holds, by version: the program sends a list's rows only when they changed.
const had = {};
let pending = 0;
let busyStatus = false;

export function whenState(fn) {
  onState = fn;
}

export function holdsRows(name, version) {
  had[name] = version;
}

function busy(delta) {
  pending += delta;
  // Commands not yet answered: what a test waits on to know the window has settled.
  document.body.dataset.pending = pending;
  document.body.classList.toggle("busy", pending > 0 || busyStatus);
}

// Commands go one after another: two sent at once may reach the program's command thread in
// either order, and the answer to the earlier one would take back what the later one did (the
// row chosen by Home, then End).
let sending = Promise.resolve();
export function call(name, args = {}) {
  if (app.ended) return Promise.resolve({});
  busy(1);
  const sent = sending.then(() => send(name, args)).finally(() => busy(-1));
  sending = sent.catch(() => {});
  return sent;
}

async function send(name, args) {
  if (app.ended) return {};
  const r = await fetch("/api/command", {
    method: "POST",
    headers: { "Content-Type": "application/json", "X-Linkforge-Token": token },
    body: JSON.stringify({ cmd: name, had, ...args }),
  });
  const j = await r.json();
  if (j.state) onState(j.state);
  app.dialog = j.dialog || null;
  if (j.ended) end();
  return j;
}

// Sends a dropped file; the program opens it.
export async function upload(file) {
  const bytes = await file.arrayBuffer();
  busy(1);
  try {
    const r = await fetch(`/api/upload?name=${encodeURIComponent(file.name)}&token=${encodeURIComponent(token)}`, {
      method: "POST",
      headers: { "Content-Type": "application/octet-stream" },
      body: bytes,
    });
    const j = await r.json();
    if (j.state) onState(j.state);
  } finally {
    busy(-1);
  }
}

export async function answer(id, word) {
  await fetch("/api/answer", {
    method: "POST",
    headers: { "Content-Type": "application/json", "X-Linkforge-Token": token },
    body: JSON.stringify({ id, answer: word }),
  });
}

export async function listFolder(dir, all) {
  const r = await fetch(`/api/files?dir=${encodeURIComponent(dir)}&all=${all ? 1 : 0}&token=${encodeURIComponent(token)}`);
  return r.json();
}

let events = null;
// handlers: question, message; the busy text and progress are shown here.
export function connect(handlers) {
  events = new EventSource("/api/events?token=" + encodeURIComponent(token));
  const on = (name, fn) => events.addEventListener(name, (e) => fn(JSON.parse(e.data)));
  on("status", (s) => {
    busyStatus = s.busy;
    $("status2").textContent = s.text;
    $("progress").value = Math.max(0, s.percent);
    busy(0);
  });
  on("progress", (p) => ($("progress").value = Math.max(0, p.percent)));
  on("question", handlers.question);
  on("message", handlers.message);
  on("ended", () => end());
}

export function end() {
  if (app.ended) return;
  app.ended = true;
  if (events) events.close();
  const div = document.createElement("div");
  div.className = "ended";
  div.id = "ended";
  div.textContent = T.ended;
  document.body.append(div);
}
