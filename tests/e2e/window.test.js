// The window in a real browser, used as a person would: the URL list, the action and method
// dialogs, disabling, a damaged movie's question, the error log, Save As, opening the saved file
// again, and File → Exit. Run by `make test` with LINKFORGE_BIN and LINKFORGE_FIXTURES set.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const bin = process.env.LINKFORGE_BIN;
const fixtures = process.env.LINKFORGE_FIXTURES;
const shots = process.env.LINKFORGE_SCREENSHOTS || path.join(os.tmpdir(), "linkforge-e2e-failures");

let dir, program, exited, url, port, browser, page;

// Starts the program from a folder of its own, so that its settings file lands there.
function startProgram(args) {
  const copy = path.join(dir, "linkforge");
  fs.copyFileSync(bin, copy);
  fs.chmodSync(copy, 0o755);
  const child = spawn(copy, ["gui", "--no-browser", "--port", "0", ...args], {
    cwd: dir,
    env: { ...process.env, DISPLAY: "", WAYLAND_DISPLAY: "", HOME: dir },
    stdio: ["ignore", "pipe", "pipe"],
  });
  exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  child.stderr.on("data", (d) => process.stderr.write(d));
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/Linkforge 2\.0: (http:\/\/127\.0\.0\.1:(\d+)\/\?token=\w+)/);
      if (m) resolve([child, m[1], Number(m[2])]);
    });
    child.on("exit", (code) => reject(new Error("the program ended with " + code + ": " + out)));
  });
}

// Runs a step and keeps a screenshot when it fails.
async function step(name, fn) {
  try {
    await fn();
  } catch (e) {
    fs.mkdirSync(shots, { recursive: true });
    const file = path.join(shots, name.replace(/\W+/g, "-") + ".png");
    await page.screenshot({ path: file, fullPage: true }).catch(() => {});
    e.message += `\n(screenshot: ${file})`;
    throw e;
  }
}

const rows = (list) => page.locator(`#list-${list} tbody tr`);
const dialog = (id) => page.locator(`#${id}`);
const question = () => page.locator('[role="dialog"][aria-label="确认"]');

async function answerQuestions(buttonText) {
  // Questions may follow one another; each is answered as it comes.
  for (let i = 0; i < 20; i++) {
    const q = question().first();
    try {
      await q.waitFor({ state: "visible", timeout: i === 0 ? 5000 : 1000 });
    } catch {
      return i;
    }
    await q.getByRole("button", { name: new RegExp("^" + buttonText) }).click();
  }
  return 20;
}

async function openFile(name) {
  await page.keyboard.press("F3");
  await dialog("open-dialog").waitFor();
  await page.locator("#file-name").fill(path.join(dir, name));
  await page.locator("#file-name").press("Enter");
}

describe("the window", () => {
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), "lf-e2e-"));
    execFileSync(fixtures, [dir]);
    [program, url, port] = await startProgram([path.join(dir, "sample.swf")]);
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      args: [
        "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-proxy-server",
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost',
      ],
    });
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: "zh-CN" });
    // Nothing leaves this machine.
    await context.route("**/*", (route) => {
      const u = new URL(route.request().url());
      return u.hostname === "127.0.0.1" ? route.continue() : route.abort();
    });
    page = await context.newPage();
    await page.goto(url);
  });

  after(async () => {
    if (browser) await browser.close();
    if (program && program.exitCode === null) program.kill("SIGTERM");
    fs.rmSync(dir, { recursive: true, force: true });
  });

  test("the server answers only its own page", async () => {
    const base = `http://127.0.0.1:${port}`;
    const token = new URL(url).searchParams.get("token");
    assert.equal((await fetch(base + "/api/files")).status, 401, "no token");
    assert.equal((await fetch(base + "/api/files?token=wrong")).status, 401, "wrong token");
    assert.equal((await fetch(base + "/api/files?token=" + token)).status, 200);
    const foreign = await fetch(base + "/api/files?token=" + token, { headers: { Origin: "http://evil.example" } });
    assert.equal(foreign.status, 403, "foreign origin");
    // fetch cannot forge Host; a raw request can.
    const net = await import("node:net");
    const status = await new Promise((resolve) => {
      const s = net.connect(port, "127.0.0.1", () =>
        s.write(`GET /api/files?token=${token} HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n`));
      let text = "";
      s.on("data", (d) => (text += d));
      s.on("end", () => resolve(text.split(" ")[1]));
    });
    assert.equal(status, "403", "foreign host");
  });

  test("the URL list shows each action with its location and script line", () =>
    step("url-list", async () => {
      await rows("actions").first().waitFor();
      assert.equal(await rows("actions").count(), 9);
      await assert.doesNotReject(
        rows("actions").nth(0).filter({ hasText: 'getURL ("http://example.com/", "_blank");' }).waitFor({ timeout: 2000 }));
      assert.match(await rows("actions").nth(0).innerText(), /^.?\s*Frame 1\s/);
      assert.match(await rows("actions").nth(3).innerText(), /http:\/\/例子\.example\.com\//);
      assert.match(await rows("actions").nth(5).innerText(), /Button 2, on Release/);
      assert.equal(await page.title(), "Linkforge 2.0 - " + path.join(dir, "sample.swf"));
      // Tabs, lists and status bar do not overlap at 1280×800.
      const box = async (sel) => page.locator(sel).boundingBox();
      const [bar, tabs, pages, status] = await Promise.all(["#toolbar", "#tabs", "#pages", "#statusbar"].map(box));
      assert.ok(bar.y + bar.height <= tabs.y + 1 && tabs.y + tabs.height <= pages.y + 1 && pages.y + pages.height <= status.y + 1);
      assert.ok(status.y + status.height <= 800);
      // Chinese captions are drawn with a CJK font (not as empty boxes of zero width).
      const tabWidth = (await page.locator("#tabs .tab").nth(1).boundingBox()).width;
      assert.ok(tabWidth > 40, "tab caption width " + tabWidth);
    }));

  test("the action dialog edits a URL in place and the method in the method dialog", () =>
    step("action-dialog", async () => {
      await rows("actions").nth(1).click();
      await page.locator("#btn-edit").click();
      await dialog("edit-action").waitFor();
      const script = page.locator("#script-text");
      assert.equal((await script.innerText()).trim(), 'loadMovieNum ("intro.swf", 2);');
      const data = page.locator("#data-list tbody tr");
      assert.equal(await data.count(), 3);
      await data.nth(0).click();
      await page.keyboard.press("F2");
      await page.locator(".data-edit").fill("movie2.swf");
      await page.locator(".data-edit").press("Enter");
      await page.waitForFunction(() => document.querySelector("#script-text").innerText.includes("movie2.swf"));
      await data.nth(2).click();
      await page.keyboard.press("Enter");
      await dialog("edit-method").waitFor();
      await page.locator('#edit-method input[value="2"]').check();
      await dialog("edit-method").getByRole("button", { name: "确定" }).click();
      await page.waitForFunction(() => document.querySelector("#script-text").innerText.includes('"POST"'));
      assert.equal((await script.innerText()).trim(), 'loadMovieNum ("movie2.swf", 2, "POST");');
      assert.match(await data.nth(2).innerText(), /发送使用 POST/);
      await dialog("edit-action").getByRole("button", { name: "关闭" }).click();
      await dialog("edit-action").waitFor({ state: "detached" });
      assert.match(await rows("actions").nth(1).innerText(), /loadMovieNum \("movie2\.swf", 2, "POST"\);/);
      assert.match(await page.title(), /sample\.swf$/);
    }));

  test("disabling asks first and removes the row", () =>
    step("disable", async () => {
      await rows("actions").nth(0).click();
      await page.locator("#btn-disable").click();
      await question().waitFor();
      assert.match(await question().innerText(), /禁用这个动作脚本吗\?[\s\S]*getURL \("http:\/\/example\.com\/", "_blank"\);/);
      await question().getByRole("button", { name: "是" }).click();
      await page.waitForFunction(() => document.querySelectorAll("#list-actions tbody tr").length === 8);
      assert.match(await page.locator("#list-actions tr.selected").innerText(), /loadMovieNum/);
    }));

  test("Save As writes a new file", () =>
    step("save-as", async () => {
      await page.keyboard.press("F2");
      await dialog("save-dialog").waitFor();
      await page.locator("#file-name").fill(path.join(dir, "saved"));
      await page.locator("#file-name").press("Enter");
      await dialog("save-dialog").waitFor({ state: "detached" });
      await page.waitForFunction(() => document.title.endsWith("saved.swf"));
      assert.ok(fs.statSync(path.join(dir, "saved.swf")).size > 100);
    }));

  test("a damaged movie asks whether to go on, then the error log shows", () =>
    step("damaged", async () => {
      await openFile("damaged.swf");
      const asked = await answerQuestions("是");
      assert.ok(asked >= 1, "a question was asked");
      const log = dialog("error-log");
      await log.waitFor();
      assert.match(await page.locator("#error-count").innerText(), /^\d+ 个错误$/);
      assert.ok((await log.locator("tr").count()) >= 1);
      await log.getByRole("button", { name: "关闭" }).click();
      await log.waitFor({ state: "detached" });
      assert.match(await page.title(), /damaged\.swf$/);
    }));

  test("the saved file opens again with the changes", () =>
    step("reopen", async () => {
      await openFile("saved.swf");
      await page.waitForFunction(() => document.title.endsWith("saved.swf"));
      await page.waitForFunction(() => document.querySelectorAll("#list-actions tbody tr").length === 8);
      assert.match(await rows("actions").nth(0).innerText(), /loadMovieNum \("movie2\.swf", 2, "POST"\);/);
    }));

  test("File → Exit ends the program and writes the settings", () =>
    step("exit", async () => {
      await page.locator("#menubar .menu .title").first().click();
      await page.locator('.item[data-command="exit"]').click();
      await page.locator("#ended").waitFor();
      assert.equal(await exited, 0);
      const ini = fs.readFileSync(path.join(dir, "lkf20.ini"), "utf8");
      assert.match(ini, /^\[Main\]$/m);
      assert.match(ini, new RegExp("^OpenSwfDir=" + dir.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + "$", "m"));
      assert.match(ini, /^SaveSwfDir=/m);
    }));
});
