// The preview's player, in a sandboxed frame: the window posts what to play; a movie's own
// actions can neither navigate, nor script the window, nor load or send anything (their loads
// fail quietly).
"use strict";

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  autoplay: "on",
  splashScreen: false,
  unmuteOverlay: "hidden",
  contextMenu: "off",
  letterbox: "off",
  polyfills: false,
  openUrlMode: "deny",
  allowNetworking: "none",
  allowScriptAccess: false,
  preferredRenderer: "canvas",
  logLevel: "error",
  showSwfDownload: false,
};

let player = null;

function make() {
  if (player) player.remove();
  player = window.RufflePlayer.newest().createPlayer();
  document.body.append(player);
}

// One load at a time: a load that starts while another is still making its instance would
// leave the first one on show, however long the making takes on a busy machine. A load is done
// once its instance is made and its stream started (or, should it never settle, after half a
// minute); only the latest request waiting matters.
const LOAD_PATIENCE_MS = 30000;
let loading = false;
let next = null;
async function play(m) {
  next = m;
  if (loading) return;
  loading = true;
  try {
    while (next) {
      const current = next;
      next = null;
      const load = Promise.resolve()
        .then(() => player.ruffle().load({ url: current.url, backgroundColor: "#" + current.background, autoplay: current.play ? "on" : "off" }))
        .catch((e) => console.error("preview:", e));
      await Promise.race([load, new Promise((resolve) => setTimeout(resolve, LOAD_PATIENCE_MS))]);
    }
  } finally {
    loading = false;
  }
}

window.addEventListener("message", (e) => {
  const m = e.data || {};
  if (m.recreate || !player) make();
  if (m.url) play(m);
});

window.parent.postMessage({ playerReady: true }, "*");
