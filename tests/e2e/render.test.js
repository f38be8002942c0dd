// Saving changes nothing a player shows: every movie of versions 1 to 8 in ../shared/corpus is
// saved by the program, and the original and the saved movie, played in Ruffle, must show the
// same first frame, pixel for pixel. A save that holds the same movie as the original (only the
// compressed bytes differ) is not played.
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
// A frame every four seconds, so that the first one stays a while. Nothing is fetched or opened.
window.RufflePlayer = { config: {
  autoplay: "on", splashScreen: false, unmuteOverlay: "hidden", contextMenu: "off", letterbox: "off",
  polyfills: false, openUrlMode: "deny", allowScriptAccess: false, allowNetworking: "none",
  preferredRenderer: "canvas", logLevel: "error", showSwfDownload: false, frameRate: 0.25 } };
</script>
<script src="/ruffle/ruffle.js"></script>
<div id="stage" style="width:550px;height:400px"></div>
<script>
// Plays the movie and returns its first frame as a data URL: the first picture of more than one
// colour that stays for 300 ms, else the picture 4 s after the movie went live. The player runs
// the first frame within a frame time of that and the next one a frame time later, so now and
// then a capture comes too early or too late: the caller looks again before it calls two
// pictures different.
window.firstFrame = async (url) => {
  const stage = document.getElementById("stage");
  stage.replaceChildren();
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "550px";
  player.style.height = "400px";
  stage.append(player);
  await player.ruffle().load({ url });
  const start = performance.now();
  let last = null, varied = false, since = 0;
  while (performance.now() - start < 4000) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    const canvas = player.shadowRoot && player.shadowRoot.querySelector("canvas");
    if (!canvas || canvas.width === 0) continue;
    const picture = canvas.toDataURL();
    if (picture !== last) {
      last = picture;
      since = performance.now();
      const d = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      varied = false;
      for (let i = 4; i < d.length && !varied; i += 4) varied = d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2];
    } else if (varied && performance.now() - since > 300) {
      break;
    }
  }
  return { picture: last, varied };
};
</script>
</body></html>`;

// Movies played at a time (two pages each).
const WORKERS = 4;
let dir, server, browser, pages, base;
const movies = [];
let unchanged = 0;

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

test("saved movies of versions 1 to 8 show the original's first frame", { timeout: 1_200_000 }, async (t) => {
  if (movies.length + unchanged === 0) return t.skip("needs the real movies in " + corpus);
  const differing = [];
  let shown = 0;
  const queue = [...movies];
  const url = (kind, name) => `${base}/${kind}/${encodeURIComponent(name)}`;
  const compare = async (name, originalPage, savedPage) => {
    let original, saved;
    for (let attempt = 0; attempt < 3; attempt++) {
      [original, saved] = await Promise.all([
        originalPage.evaluate((u) => window.firstFrame(u), url("original", name)),
        savedPage.evaluate((u) => window.firstFrame(u), url("saved", name)),
      ]);
      if (original.picture === saved.picture) break;
    }
    return { original, saved };
  };
  const suspects = [];
  const worker = async (originalPage, savedPage) => {
    for (let name = queue.shift(); name; name = queue.shift()) {
      const { original, saved } = await compare(name, originalPage, savedPage);
      if (original.picture !== saved.picture) suspects.push(name);
      else if (original.varied) shown++;
    }
  };
  // Several movies at a time, each original beside its saved copy: a capture is mostly waiting.
  await Promise.all(Array.from({ length: WORKERS }, (_, i) => worker(pages[2 * i], pages[2 * i + 1])));
  // A busy machine can make a capture catch a movie mid-way: what differed is looked at again
  // with the players alone.
  for (const name of suspects) {
    const { original, saved } = await compare(name, pages[0], pages[1]);
    if (original.picture === saved.picture) {
      if (original.varied) shown++;
      continue;
    }
    fs.mkdirSync(failures, { recursive: true });
    for (const [kind, frame] of [["original", original], ["saved", saved]])
      fs.writeFileSync(path.join(failures, `${name}.${kind}.png`), Buffer.from((frame.picture || ",").split(",")[1], "base64"));
    differing.push(name);
  }
  console.log(`render: ${movies.length + unchanged} movies, ${unchanged} saved as the same movie, ` +
    `${movies.length} played: ${shown} showing something, ${suspects.length} looked at again, ` +
    `${differing.length} differing`);
  assert.deepEqual(differing.sort(), [], `the saved movies look different (pictures in ${failures})`);
  assert.ok(shown >= 5, `only ${shown} movies showed anything: is the player working?`);
  assert.ok(movies.length >= 100, `only ${movies.length} movies were played`);
});
