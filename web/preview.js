// The preview panel: docked at the right edge beside the lists, or floating inside the page;
// never above a dialog or a menu. The player lives in a sandboxed frame; it is told what to
// play, and made anew when the program says so.
import { $, call, playerToken } from "./connection.js";
import { drag } from "./dom.js";
import { T } from "./texts.js";

const preview = { version: null, recreations: null, ready: false, pending: null, shown: false, docked: null, size: null };
let bounds = { left: 0, top: 0, width: 200, height: 160 };

// Keeps a floating panel inside the page, however narrow the page becomes.
function placeFloating() {
  const panel = $("preview-panel");
  const width = Math.max(64, Math.min(bounds.width, window.innerWidth));
  const height = Math.max(64, Math.min(bounds.height, window.innerHeight));
  const left = Math.max(0, Math.min(bounds.left, window.innerWidth - width));
  const top = Math.max(0, Math.min(bounds.top, window.innerHeight - height));
  Object.assign(panel.style, { left: left + "px", top: top + "px", width: width + "px", height: height + "px" });
  // A fit to the page is not the user's resize: nothing is reported.
  preview.size = [width, height];
}

function setDocked(docked, settings) {
  const panel = $("preview-panel");
  preview.docked = docked;
  panel.classList.toggle("docked", docked);
  panel.classList.toggle("floating", !docked);
  $("preview-dock").textContent = docked ? "⇱" : "⇥";
  $("preview-dock").title = docked ? T.float : T.dock;
  if (docked) {
    const width = Math.max(64, settings.PreviewWidth);
    const height = Math.max(64, settings.PreviewHeight);
    Object.assign(panel.style, { left: "", top: "", width: width + "px", height: height + "px" });
    preview.size = [width, height];
  } else {
    placeFloating();
  }
}

export function renderPreview(p, settings) {
  const panel = $("preview-panel");
  const frame = $("preview-frame");
  panel.hidden = !p.open;
  if (!p.open) {
    preview.shown = false;
    return;
  }
  bounds = { left: settings.PreviewLeft, top: settings.PreviewTop, width: settings.PreviewWidth, height: settings.PreviewHeight };
  if (!preview.shown || preview.docked !== settings.PreviewDocked) {
    // Opened or its mode changed: at the place and size it had.
    preview.shown = true;
    setDocked(settings.PreviewDocked, settings);
  }
  if (preview.recreations !== p.recreations || !frame.getAttribute("src")) {
    preview.recreations = p.recreations;
    preview.ready = false;
    frame.src = "/player.html?token=" + encodeURIComponent(playerToken) + "&n=" + p.recreations;
    preview.version = null;
  }
  if (preview.version !== p.version) {
    preview.version = p.version;
    preview.pending = { url: `/api/movie/${playerToken}?v=${p.version}`, background: p.background, play: p.play };
    postPreview();
  }
}

export function relabelPreview() {
  $("preview-title").textContent = T.preview;
  $("preview-frame").title = T.preview;
  $("preview-dock").title = preview.docked ? T.float : T.dock;
}

function postPreview() {
  if (!preview.ready || !preview.pending) return;
  $("preview-frame").contentWindow.postMessage(preview.pending, "*");
  preview.pending = null;
}

// Tells the program the panel's place, size and mode, to be kept in the settings.
function reportBounds() {
  const r = $("preview-panel").getBoundingClientRect();
  preview.size = [Math.round(r.width), Math.round(r.height)];
  const values = { PreviewWidth: preview.size[0], PreviewHeight: preview.size[1] };
  if (!preview.docked) Object.assign(values, { PreviewLeft: Math.round(r.left), PreviewTop: Math.round(r.top) });
  return call("settings", { values });
}

export function setupPreview() {
  window.addEventListener("message", (e) => {
    if (e.source === $("preview-frame").contentWindow && e.data && e.data.playerReady) {
      preview.ready = true;
      postPreview();
    }
  });
  $("preview-close").addEventListener("click", () => call("togglePreview"));
  $("preview-dock").addEventListener("click", () => call("settings", { values: { PreviewDocked: !preview.docked } }));
  $("preview-caption").addEventListener("mousedown", (e) => {
    if (e.target.closest("button") || preview.docked) return;
    const panel = $("preview-panel");
    const r = panel.getBoundingClientRect();
    drag(e, (dx, dy) => {
      bounds.left = r.left + dx;
      bounds.top = r.top + dy;
      placeFloating();
    }, reportBounds);
  });
  window.addEventListener("resize", () => preview.shown && !preview.docked && placeFloating());
  // A resize by the panel's corner is reported once it has settled.
  let settle = null;
  new ResizeObserver(() => {
    if (!preview.shown) return;
    const r = $("preview-panel").getBoundingClientRect();
    if (!preview.size || (Math.round(r.width) === preview.size[0] && Math.round(r.height) === preview.size[1])) {
      preview.size = [Math.round(r.width), Math.round(r.height)];
      return;
    }
    clearTimeout(settle);
    settle = setTimeout(reportBounds, 400);
  }).observe($("preview-panel"));
}
