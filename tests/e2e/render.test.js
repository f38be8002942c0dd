// Saving changes nothing a player shows: every movie of versions 1 to 8 in ../shared/corpus is
// saved by the program, and the original and the saved movie, played in Ruffle, must show the
// same first three frames, pixel for pixel (some movies of the corpus show nothing before their
// third). A save that holds the same movie as the original (only the compressed bytes differ) is
// not played. Movies of version 9 and later whose ActionScript 3 makes calls that fetch or send
// (those of the corpus, and the real-world set when its download cache is there) are played with
// every such call disabled and, apart, with each call's first literal edited: they must play, and
// show what the original shows, unless the original does not play in Ruffle either.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { launchBrowser, localContext } from "./harness.js";

const corpus = process.env.LINKFORGE_CORPUS;
const ruffle = path.join(path.dirname(process.env.LINKFORGE_BIN), "ruffle");
const failures = process.env.LINKFORGE_SCREENSHOTS || path.join(os.tmpdir(), "linkforge-e2e-failures");

// The movie a file holds: its version, length and uncompressed tags (null for LZMA, which Node
// cannot read). A save that gives the same movie cannot show anything else.
function movieData(file) {
  const b = fs.readFileSync(file);
  if (b.length < 8) return null;
  const body = b[0] === 0x46 ? b.subarray(8) : b[0] === 0x43 ? zlib.inflateSync(b.subarray(8)) : null;
  return body && Buffer.concat([b.subarray(3, 8), body]);
}

// The version byte sits in the header whatever the compression.
function version(file) {
  const b = fs.readFileSync(file);
  return b.length > 8 && "FCZ".includes(String.fromCharCode(b[0])) ? b[3] : 0;
}

const PAGE = `<!doctype html>
<html><body style="margin:0">
<script>
window.RufflePlayer = { config: {
  autoplay: "on", splashScreen: false, unmuteOverlay: "hidden", contextMenu: "off", letterbox: "off",
  polyfills: false, openUrlMode: "deny", allowScriptAccess: false, allowNetworking: "none",
  preferredRenderer: "canvas", logLevel: "error", showSwfDownload: false, frameRate: 1 } };
// The players' time moves only when the page moves it, and both players of a movie read the same
// times, dates and random numbers: a capture is the frame asked for and nothing else, however
// busy the machine. The player runs a frame each time the time its animation callback is given
// reaches a frame's length (a second, at the frame rate above) and draws after it; its timers,
// its preloading budget and a text field's caret go by these clocks too.
const realNow = performance.now.bind(performance);
const RealDate = Date;
let clock = 0, tickStarted = null, seed = 1;
const callbacks = new Map();
let nextCallback = 1;
window.requestAnimationFrame = (callback) => { callbacks.set(nextCallback, callback); return nextCallback++; };
window.cancelAnimationFrame = (id) => { callbacks.delete(id); };
// A script that runs away still meets the player's time limit: a tick that lasts more than two
// real seconds lets real time pass.
performance.now = () => clock + (tickStarted === null ? 0 : Math.max(0, realNow() - tickStarted - 2000));
window.Date = class extends RealDate {
  constructor(...args) { if (args.length) super(...args); else super(946684800000 + performance.now()); }
  static now() { return 946684800000 + performance.now(); }
};
crypto.getRandomValues = (array) => {
  for (let i = 0; i < array.length; i++) {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    array[i] = seed >>> 8;
  }
  return array;
};
function advance(ms) {
  clock += ms;
  const due = [...callbacks.values()];
  callbacks.clear();
  tickStarted = realNow();
  try { for (const callback of due) callback(clock); } finally { tickStarted = null; }
}
</script>
<script src="/ruffle/ruffle.js"></script>
<div id="stage" style="width:550px;height:400px"></div>
<script>
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Plays the movie's first frames and returns their pictures as data URLs, or why there are none.
window.firstFrames = (url, count) => play(url, count).catch((e) => ({ error: "the player failed: " + e }));
async function play(url, count) {
  const stage = document.getElementById("stage");
  stage.replaceChildren();
  // A new player starts at time 0 with the same random numbers as every other.
  clock = 0;
  callbacks.clear();
  seed = 1;
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "550px";
  player.style.height = "400px";
  stage.append(player);
  // The player says it has read the movie's header just before it puts the movie in place.
  const loaded = new Promise((resolve) => player.addEventListener("loadeddata", () => resolve(true), { once: true }));
  await player.ruffle().load({ url });
  if (!(await Promise.race([loaded, pause(60000).then(() => false)]))) return { error: "the player did not read the movie within 60 s" };
  const canvas = () => player.shadowRoot && player.shadowRoot.querySelector("canvas");
  const look = () => (canvas() && canvas().width > 0 ? canvas().toDataURL() : null);
  const pictures = [];
  let varied = false;
  advance(0);
  for (let frame = 1; frame <= count; frame++) {
    advance(1000);
    // The clock stands still until the next frame: the picture can change only by work the
    // player finishes on its own (a decoded bitmap or video frame). It is taken when three looks
    // in a row agree.
    let picture = look(), agreeing = 1;
    for (const start = realNow(); agreeing < 3; ) {
      if (realNow() - start > 60000) return { error: "the picture of frame " + frame + " did not settle within 60 s" };
      await pause(20);
      advance(0);
      const next = look();
      if (next === picture) agreeing++;
      else [picture, agreeing] = [next, 1];
    }
    if (picture === null) return { error: "the player drew nothing" };
    pictures.push(picture);
    const d = canvas().getContext("2d").getImageData(0, 0, canvas().width, canvas().height).data;
    for (let i = 4; i < d.length && !varied; i += 4) varied = d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2];
  }
  return { pictures, varied };
}
</script>
</body></html>`;

// Movies played at a time (two pages each): a capture is work, not waiting, so one for each
// processor.
const WORKERS = Math.max(1, Math.min(4, os.availableParallelism()));
// Frames compared a movie.
const FRAMES = 3;
let dir, server, browser, pages, base;
const movies = [];
let unchanged = 0;
// Movies with ActionScript 3 calls: the original's folder and name, and the changed copies.
const as3Movies = [];
const realworld = path.join(process.env.LINKFORGE_CACHE || path.join(os.homedir(), ".cache", "linkforge"), "realworld");

function swfFiles(folder) {
  const out = [];
  if (!fs.existsSync(folder)) return out;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) out.push(...swfFiles(file));
    else if (entry.name.endsWith(".swf")) out.push(file);
  }
  return out;
}

// The copies of a movie of version 9 or later with its ActionScript 3 calls disabled, and with
// each call's first editable literal given a new text (a literal two calls share, once).
function as3Copies(file, id) {
  const run = (args) => execFileSync(process.env.LINKFORGE_BIN, [...args, "--answer", "yes-to-all"], { stdio: ["ignore", "pipe", "pipe"] });
  const rows = JSON.parse(run(["urls", "--json", file]).toString()).actions.filter((a) => a.language === "as3" && a.index);
  if (!rows.length) return [];
  const disabled = path.join(dir, `as3-${id}-disabled.swf`);
  run(["edit", file, "-o", disabled, ...rows.flatMap((r) => ["--disable", String(r.index)])]);
  const copies = [{ kind: "disabled", name: path.basename(disabled) }];
  const sets = [];
  for (const row of rows) {
    const k = row.data.findIndex((d) => d.editable);
    if (k >= 0) sets.push("--set", `${row.index}.${k + 1}=${row.data[k].text}/changed`);
  }
  if (sets.length) {
    const edited = path.join(dir, `as3-${id}-edited.swf`);
    run(["edit", file, "-o", edited, ...sets]);
    copies.push({ kind: "edited", name: path.basename(edited) });
  }
  return copies;
}

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "lf-render-"));
  for (const name of fs.existsSync(corpus || "") ? fs.readdirSync(corpus).sort() : []) {
    const file = path.join(corpus, name);
    if (!name.endsWith(".swf") || version(file) < 1 || version(file) > 8) continue;
    try {
      execFileSync(process.env.LINKFORGE_BIN, ["save", file, "-o", path.join(dir, name), "--answer", "yes-to-all"], {
        stdio: ["ignore", "ignore", "pipe"],
      });
    } catch (e) {
      // 3: written, with damaged data dropped or mended as the answer allowed; the frame says the rest.
      if (e.status !== 3) throw e;
    }
    const before = movieData(file), after = movieData(path.join(dir, name));
    if (before && after && before.equals(after)) unchanged++;
    else movies.push(name);
  }
  const later = [...(fs.existsSync(corpus || "") ? fs.readdirSync(corpus).sort().map((n) => path.join(corpus, n)) : []), ...swfFiles(realworld)];
  for (const file of later) {
    if (!file.endsWith(".swf") || version(file) < 9) continue;
    const id = as3Movies.length;
    const copies = as3Copies(file, id);
    if (copies.length) {
      fs.copyFileSync(file, path.join(dir, `as3-${id}-original.swf`));
      as3Movies.push({ label: path.relative(path.dirname(path.dirname(file)), file), id, copies });
    }
  }
  server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const [, kind, name] = url.pathname.split("/").map(decodeURIComponent);
    const folder = { original: corpus, saved: dir, ruffle }[kind];
    const file = folder && name && !name.includes("/") && !name.startsWith(".") ? path.join(folder, name) : null;
    if (url.pathname === "/") {
      res.writeHead(200, { "content-type": "text/html" }).end(PAGE);
    } else if (file && fs.existsSync(file)) {
      const type = name.endsWith(".js") ? "text/javascript" : name.endsWith(".wasm") ? "application/wasm" : "application/x-shockwave-flash";
      res.writeHead(200, { "content-type": type }).end(fs.readFileSync(file));
    } else {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await launchBrowser();
  const context = await localContext(browser, { viewport: { width: 550, height: 400 } });
  pages = [];
  for (let i = 0; i < 2 * WORKERS; i++) {
    const page = await context.newPage();
    await page.goto(base + "/");
    pages.push(page);
  }
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test("saved movies of versions 1 to 8 show the original's first three frames", { timeout: 1_200_000 }, async (t) => {
  if (movies.length + unchanged === 0) return t.skip("needs the real movies in " + corpus);
  const differing = [];
  let shown = 0;
  const queue = [...movies];
  const url = (kind, name) => `${base}/${kind}/${encodeURIComponent(name)}`;
  const worker = async (originalPage, savedPage) => {
    for (let name = queue.shift(); name; name = queue.shift()) {
      const [original, saved] = await Promise.all([
        originalPage.evaluate(([u, n]) => window.firstFrames(u, n), [url("original", name), FRAMES]),
        savedPage.evaluate(([u, n]) => window.firstFrames(u, n), [url("saved", name), FRAMES]),
      ]);
      const why = [original.error && `original: ${original.error}`, saved.error && `saved: ${saved.error}`].filter(Boolean);
      const frames = why.length ? [] : original.pictures.map((_, i) => i).filter((i) => original.pictures[i] !== saved.pictures[i]).map((i) => i + 1);
      if (!why.length && !frames.length) {
        if (original.varied) shown++;
        continue;
      }
      fs.mkdirSync(failures, { recursive: true });
      for (const [kind, { pictures = [] }] of [["original", original], ["saved", saved]])
        pictures.forEach((picture, i) =>
          fs.writeFileSync(path.join(failures, `${name}.${kind}.frame${i + 1}.png`), Buffer.from(picture.split(",")[1], "base64")));
      differing.push(`${name} (${why.length ? why.join("; ") : "frame " + frames.join(", ")})`);
    }
  };
  // Several movies at a time, each original beside its saved copy.
  await Promise.all(Array.from({ length: WORKERS }, (_, i) => worker(pages[2 * i], pages[2 * i + 1])));
  console.log(`render: ${movies.length + unchanged} movies, ${unchanged} saved as the same movie, ` +
    `${movies.length} played: ${shown} showing something, ${differing.length} differing`);
  assert.deepEqual(differing.sort(), [], `the saved movies look different (pictures in ${failures})`);
  assert.ok(shown >= 5, `only ${shown} movies showed anything: is the player working?`);
  assert.ok(movies.length >= 100, `only ${movies.length} movies were played`);
});

test("movies of version 9 and later with their ActionScript 3 calls disabled or edited show the original's frames", { timeout: 1_200_000 }, async (t) => {
  if (!as3Movies.length) return t.skip("needs movies with ActionScript 3 calls in " + corpus);
  const url = (name) => `${base}/saved/${encodeURIComponent(name)}`;
  const differing = [];
  let compared = 0, notPlaying = 0;
  const queue = as3Movies.flatMap((m) => m.copies.map((c) => ({ movie: m, copy: c })));
  const worker = async (originalPage, copyPage) => {
    for (let job = queue.shift(); job; job = queue.shift()) {
      const [original, copy] = await Promise.all([
        originalPage.evaluate(([u, n]) => window.firstFrames(u, n), [url(`as3-${job.movie.id}-original.swf`), FRAMES]),
        copyPage.evaluate(([u, n]) => window.firstFrames(u, n), [url(job.copy.name), FRAMES]),
      ]);
      // A movie Ruffle cannot play as it is says nothing of the change.
      if (original.error) {
        notPlaying++;
        continue;
      }
      compared++;
      const frames = copy.error ? [] : original.pictures.map((_, i) => i).filter((i) => original.pictures[i] !== copy.pictures[i]).map((i) => i + 1);
      if (!copy.error && !frames.length) continue;
      fs.mkdirSync(failures, { recursive: true });
      for (const [kind, { pictures = [] }] of [["original", original], [job.copy.kind, copy]])
        pictures.forEach((picture, i) =>
          fs.writeFileSync(path.join(failures, `as3-${job.movie.id}.${kind}.frame${i + 1}.png`), Buffer.from(picture.split(",")[1], "base64")));
      differing.push(`${job.movie.label} ${job.copy.kind} (${copy.error ? copy.error : "frame " + frames.join(", ")})`);
    }
  };
  await Promise.all(Array.from({ length: WORKERS }, (_, i) => worker(pages[2 * i], pages[2 * i + 1])));
  console.log(`render: ${as3Movies.length} movies with ActionScript 3 calls, ${compared} copies compared, ` +
    `${notPlaying} not counted (the original does not play in Ruffle), ${differing.length} differing`);
  assert.deepEqual(differing.sort(), [], `the changed movies look different (pictures in ${failures})`);
  assert.ok(compared >= 2, `only ${compared} copies were compared`);
});
