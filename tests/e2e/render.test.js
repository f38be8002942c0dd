// Saving changes nothing a player shows: every movie of versions 1 to 8 in ../shared/corpus is
// saved by the program, and the original and the saved movie, played in Ruffle, must show the
// same first frame, pixel for pixel. A save that holds the same movie as the original (only the
// compressed bytes differ) is not played.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import zlib from "node:zlib";
import { launchBrowser, localContext } from "./harness.js";

const corpus = process.env.LINKFORGE_CORPUS;
const ruffle = path.join(path.dirname(process.env.LINKFORGE_BIN), "ruffle");
const execFileAsync = promisify(execFile);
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
// One frame a second: the test moves the page's clock, and the second frame would come a second
// after the first. Nothing is fetched or opened.
window.RufflePlayer = { config: {
  autoplay: "on", splashScreen: false, unmuteOverlay: "hidden", contextMenu: "off", letterbox: "off",
  polyfills: false, openUrlMode: "deny", allowScriptAccess: false, allowNetworking: "none",
  preferredRenderer: "canvas", logLevel: "error", showSwfDownload: false, frameRate: 1 } };
</script>
<script src="/ruffle/ruffle.js"></script>
<div id="stage" style="width:550px;height:400px"></div>
<script>
// Loads the movie; it has not played yet when this returns, as the page's clock stands still.
window.load = async (url) => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "550px";
  player.style.height = "400px";
  document.getElementById("stage").append(player);
  const loaded = new Promise((resolve) => player.addEventListener("loadeddata", resolve));
  await player.ruffle().load({ url });
  await loaded;
};
// What the player drew, and whether it is more than one colour; null before it drew.
window.picture = () => {
  const player = document.querySelector("ruffle-player");
  const canvas = player && player.shadowRoot && player.shadowRoot.querySelector("canvas");
  if (!canvas || canvas.width === 0) return null;
  const d = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let varied = false;
  for (let i = 4; i < d.length && !varied; i += 4) varied = d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2];
  return { picture: canvas.toDataURL(), varied };
};
</script>
</body></html>`;

// The first frame of a movie in a page of its own, by the page's clock: the player runs the
// first frame on its first tick and the second one a second later, so half a second in, what it
// shows is the first frame, whatever the machine's load.
async function firstFrame(page, url) {
  await page.goto(base + "/");
  await page.evaluate((u) => window.load(u), url);
  await page.clock.runFor(500);
  const shown = await page.evaluate(() => window.picture());
  assert.ok(shown, `the player drew nothing for ${url}`);
  return shown;
}

// Movies played at a time, each in two pages (the original and the saved copy): a capture keeps
// a processor busy, and the machine has two.
const WORKERS = 2;
let dir, server, browser, pages, base;
const movies = [];
let unchanged = 0;

// Saves every movie of versions 1 to 8 of the corpus, two at a time.
async function saveAll(names) {
  const queue = [...names];
  const saveNext = async () => {
    for (let name = queue.shift(); name; name = queue.shift()) {
      const file = path.join(corpus, name);
      await execFileAsync(process.env.LINKFORGE_BIN, ["save", file, "-o", path.join(dir, name), "--answer", "yes-to-all"]);
      const before = movieData(file), after = movieData(path.join(dir, name));
      if (before && after && before.equals(after)) unchanged++;
      else movies.push(name);
    }
  };
  await Promise.all([saveNext(), saveNext()]);
  movies.sort();
}

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "lf-render-"));
  const names = fs.existsSync(corpus || "") ? fs.readdirSync(corpus).sort() : [];
  await saveAll(names.filter((name) => name.endsWith(".swf") && version(path.join(corpus, name)) >= 1 && version(path.join(corpus, name)) <= 8));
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
    // The page's clock stands still but when the test moves it; it stays so over each new page.
    await page.clock.install({ time: 0 });
    await page.goto(base + "/");
    await page.clock.pauseAt(1000);
    pages.push(page);
  }
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test("saved movies of versions 1 to 8 show the original's first frame", { timeout: 1_200_000 }, async (t) => {
  if (movies.length + unchanged === 0) return t.skip("needs the real movies in " + corpus);
  const differing = [];
  let shown = 0;
  const queue = [...movies];
  const url = (kind, name) => `${base}/${kind}/${encodeURIComponent(name)}`;
  const worker = async (originalPage, savedPage) => {
    for (let name = queue.shift(); name; name = queue.shift()) {
      const [original, saved] = await Promise.all([
        firstFrame(originalPage, url("original", name)),
        firstFrame(savedPage, url("saved", name)),
      ]);
      if (original.picture === saved.picture) {
        if (original.varied) shown++;
        continue;
      }
      fs.mkdirSync(failures, { recursive: true });
      for (const [kind, frame] of [["original", original], ["saved", saved]])
        fs.writeFileSync(path.join(failures, `${name}.${kind}.png`), Buffer.from(frame.picture.split(",")[1], "base64"));
      differing.push(name);
    }
  };
  await Promise.all(Array.from({ length: WORKERS }, (_, i) => worker(pages[2 * i], pages[2 * i + 1])));
  console.log(`render: ${movies.length + unchanged} movies, ${unchanged} saved as the same movie, ` +
    `${movies.length} played: ${shown} showing something, ${differing.length} differing`);
  assert.deepEqual(differing.sort(), [], `the saved movies look different (pictures in ${failures})`);
  assert.ok(shown >= 5, `only ${shown} movies showed anything: is the player working?`);
  assert.ok(movies.length >= 100, `only ${movies.length} movies were played`);
});
