// What the browser tests share: the program started from a folder of its own on fixture movies,
// Debian's chromium that reaches nothing but 127.0.0.1, screenshots of failed steps, and the
// page's parts by name.
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { TEXTS } from "../../web/texts.js";

const shots = process.env.LINKFORGE_SCREENSHOTS || path.join(os.tmpdir(), "linkforge-e2e-failures");
// How long a step may wait for what it expects: generous, for a busy machine and the sanitizers'
// build. A step waits for its condition, never for a time.
export const PATIENCE = 90_000;

// Debian's chromium, headless, with nothing of its own reaching out.
export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-proxy-server",
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost",
    ],
  });
}

// A browser context whose pages reach nothing but 127.0.0.1.
export async function localContext(browser, options) {
  const context = await browser.newContext(options);
  context.setDefaultTimeout(PATIENCE);
  await context.route("**/*", (route) =>
    new URL(route.request().url()).hostname === "127.0.0.1" ? route.continue() : route.abort());
  return context;
}

// What the page showed when a step failed, for the log: the tab, the status bar, the commands not
// yet answered and, of each list in view, its scroll and the rows drawn.
function pageFacts() {
  const text = (el) => (el ? el.innerText.replace(/\s+/g, " ").slice(0, 120) : "-");
  const lines = [
    `tab: ${text(document.querySelector('[role="tab"][aria-selected="true"]'))}; status: ${text(document.querySelector("#status0"))}` +
      ` | ${text(document.querySelector("#status2"))}; commands unanswered: ${document.body.dataset.pending}`,
  ];
  for (const list of document.querySelectorAll("[role=grid]")) {
    if (!list.offsetParent) continue;
    const rows = list.querySelectorAll("tbody tr");
    lines.push(`${list.id}: scroll ${list.scrollTop} of ${list.scrollHeight}, ${list.clientHeight} high; ${rows.length} rows drawn` +
      (rows.length ? `, ${rows[0].dataset.row} (${rows[0].offsetHeight} px) "${text(rows[0])}" to ${rows[rows.length - 1].dataset.row} "${text(rows[rows.length - 1])}"` : ""));
  }
  return lines.join("\n");
}

export class Window {
  // Writes the fixture movies into a new folder (and the movies given, by name) and starts the
  // program there on `open`, as `launch` does.
  async start(open, options = [], browser = {}, movies = {}) {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), "lf-e2e-"));
    execFileSync(process.env.LINKFORGE_FIXTURES, [this.dir]);
    // A copy of the program, so that its settings file lands in the folder.
    const copy = path.join(this.dir, "linkforge");
    fs.copyFileSync(process.env.LINKFORGE_BIN, copy);
    fs.chmodSync(copy, 0o755);
    // What ships beside the program: the preview's player and its blank movie.
    for (const name of ["ruffle", "lkf20clr.lkf"]) {
      const source = path.join(path.dirname(process.env.LINKFORGE_BIN), name);
      if (fs.existsSync(source)) fs.symlinkSync(source, path.join(this.dir, name));
    }
    for (const [name, bytes] of Object.entries(movies)) fs.writeFileSync(this.file(name), bytes);
    await this.launch(open, options, browser);
  }

  // Starts the program in the folder (again after `end`) and opens its page in a new browser;
  // options are the program's own (`--lang en`), locale the browser's language.
  async launch(open, options = [], { locale = "zh-CN" } = {}) {
    const copy = path.join(this.dir, "linkforge");
    const child = spawn(copy, [...options, "gui", "--no-browser", "--port", "0", ...open.map((f) => this.file(f))], {
      cwd: this.dir,
      env: { ...process.env, DISPLAY: "", WAYLAND_DISPLAY: "", HOME: this.dir },
      stdio: ["ignore", "pipe", "pipe"],
    });
    this.program = child;
    this.exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
    child.stderr.on("data", (d) => process.stderr.write(d));
    [this.url, this.port] = await new Promise((resolve, reject) => {
      let out = "";
      child.stdout.on("data", (d) => {
        out += d;
        const m = out.match(/Linkforge 2\.0: (http:\/\/127\.0\.0\.1:(\d+)\/\?token=\w+)/);
        if (m) resolve([m[1], Number(m[2])]);
      });
      child.on("exit", (code) => reject(new Error("the program ended with " + code + ": " + out)));
    });
    this.browser = await launchBrowser();
    const context = await localContext(this.browser, { viewport: { width: 1280, height: 800 }, locale });
    this.page = await context.newPage();
    await this.page.goto(this.url);
    await this.page.locator("#menubar .menu").first().waitFor();
  }

  // Ends the program by File → Exit (its settings are written) and closes the browser.
  async end() {
    await this.menu(0, "exit");
    await this.page.locator("#ended").waitFor();
    const code = await this.exited;
    await this.browser.close();
    this.browser = null;
    return code;
  }

  // Chooses a command from the menu at a place of the menu bar.
  async menu(at, command) {
    await this.page.locator("#menubar .menu .title").nth(at).click();
    await this.page.locator(`#menubar .item[data-command="${command}"]`).click();
  }

  async stop() {
    if (this.browser) await this.browser.close();
    if (this.program && this.program.exitCode === null && this.program.signalCode === null) this.program.kill("SIGTERM");
    if (this.program) await this.exited;
    if (this.dir) fs.rmSync(this.dir, { recursive: true, force: true });
  }

  file(name) {
    return path.join(this.dir, name);
  }

  // Runs a step and keeps a screenshot when it fails.
  async step(name, fn) {
    try {
      await fn();
    } catch (e) {
      fs.mkdirSync(shots, { recursive: true });
      const file = path.join(shots, name.replace(/\W+/g, "-") + ".png");
      await this.page.screenshot({ path: file, fullPage: true }).catch(() => {});
      const seen = await this.page.evaluate(pageFacts).catch((why) => "(the page could not be read: " + why + ")");
      e.message += `\n(screenshot: ${file})\n${seen}`;
      throw e;
    }
  }

  rows(list) {
    return this.page.locator(`#list-${list} tbody tr`);
  }

  dialog(id) {
    return this.page.locator(`#${id}`);
  }

  // The program's question, in either language.
  question() {
    return this.page.locator(QUESTION);
  }

  // Until every command sent has been answered: the window has settled.
  settled() {
    return this.page.waitForFunction(() => document.body.dataset.pending === "0");
  }

  // Answers the questions as they come until the command that asks them has been answered, with
  // the button whose name starts with the text (or matches the expression); returns how many
  // there were.
  async answerQuestions(buttonText) {
    const name = buttonText instanceof RegExp ? buttonText : new RegExp("^" + buttonText);
    for (let asked = 0; ; asked++) {
      await this.page.waitForFunction((q) => document.querySelector(q) || document.body.dataset.pending === "0", QUESTION);
      const q = this.question().first();
      if ((await q.count()) === 0) return asked;
      await q.getByRole("button", { name }).click();
    }
  }

  // Chooses a fixture file in the file dialog that is open (or that `key` opens).
  async chooseFile(name, key) {
    if (key) await this.page.keyboard.press(key);
    const box = this.page.locator("#open-dialog");
    await box.waitFor();
    await this.page.locator("#file-name").fill(this.file(name));
    await this.page.locator("#file-name").press("Enter");
    await box.waitFor({ state: "detached" });
  }
}

const QUESTION = Object.values(TEXTS).map((t) => `[role="dialog"][aria-label="${t.confirmTitle}"]`).join(", ");

// A one-frame movie of a version whose frame runs the given actions: each one [code, bytes];
// tags ([code, bytes]) come before the frame's actions.
export function movie(version, actions, tags = []) {
  const tag = (code, body) => {
    const head = body.length < 63 ? [u16(code << 6 | body.length)] : [u16(code << 6 | 63), u32(body.length)];
    return Buffer.concat([...head, body]);
  };
  const u16 = (v) => Buffer.from([v & 255, v >> 8 & 255]);
  const u32 = (v) => { const b = Buffer.alloc(4); b.writeUInt32LE(v); return b; };
  const action = ([code, body]) => Buffer.concat([Buffer.from([code]), u16(body.length), body]);
  // The stage, 550 × 400 pixels: a rectangle of 15-bit twips.
  const rect = Buffer.from([0x78, 0x00, 0x05, 0x5f, 0x00, 0x00, 0x0f, 0xa0, 0x00]);
  const body = Buffer.concat([
    rect, u16(12 << 8), u16(1),
    tag(9, Buffer.from([255, 255, 255])),
    ...tags.map(([code, bytes]) => tag(code, bytes)),
    tag(12, Buffer.concat([...actions.map(action), Buffer.from([0])])),
    tag(1, Buffer.alloc(0)), tag(0, Buffer.alloc(0)),
  ]);
  return Buffer.concat([Buffer.from("FWS"), Buffer.from([version]), u32(8 + body.length), body]);
}

// getURL (url, target) as an action of `movie`.
export const getURL = (url, target) => [0x83, Buffer.from(url + "\0" + target + "\0", "latin1")];
// getURL (url, target, "GET" or "POST") as actions of `movie`: the strings pushed, then GetURL2.
export const getURL2 = (url, target, method) => [
  [0x96, Buffer.concat([url, target].map((t) => Buffer.from("\0" + t + "\0", "latin1")))],
  [0x9a, Buffer.from([{ GET: 1, POST: 2 }[method]])],
];
