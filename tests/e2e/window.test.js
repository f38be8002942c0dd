// The window in a real browser, used as a person would: the URL list, the action and method
// dialogs, disabling, a damaged movie's questions and its log, Save As, opening the saved file
// again, and File → Exit. Run by `make test` with LINKFORGE_BIN and LINKFORGE_FIXTURES set.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { Window } from "./harness.js";

const w = new Window();
let page;
const step = (name, fn) => w.step(name, fn);
const rows = (list) => w.rows(list);
const dialog = (id) => w.dialog(id);
const question = () => w.question();

describe("the window", () => {
  before(async () => {
    await w.start(["sample.swf"]);
    page = w.page;
  });

  after(() => w.stop());

  test("the server answers only its own page", async () => {
    const base = `http://127.0.0.1:${w.port}`;
    const token = new URL(w.url).searchParams.get("token");
    assert.equal((await fetch(base + "/api/files")).status, 401, "no token");
    assert.equal((await fetch(base + "/api/files?token=wrong")).status, 401, "wrong token");
    assert.equal((await fetch(base + "/api/files?token=" + token)).status, 200);
    const foreign = await fetch(base + "/api/files?token=" + token, { headers: { Origin: "http://evil.example" } });
    assert.equal(foreign.status, 403, "foreign origin");
    // fetch cannot forge Host; a raw request can.
    const net = await import("node:net");
    const status = await new Promise((resolve) => {
      const s = net.connect(w.port, "127.0.0.1", () =>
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
        rows("actions").nth(0).filter({ hasText: 'getURL ("http://example.com/", "_blank");' }).waitFor());
      assert.match(await rows("actions").nth(0).innerText(), /^.?\s*1\s+Frame 1\s/);
      assert.match(await rows("actions").nth(3).innerText(), /http:\/\/例子\.example\.com\//);
      assert.match(await rows("actions").nth(5).innerText(), /Button 2, on Release/);
      assert.equal(await page.title(), "Linkforge 2.0 - " + w.file("sample.swf"));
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
      // Each datum says what it is; every colour of the script reads on white at 4.5:1 or more.
      assert.deepEqual(await data.locator(".data-kind").allInnerTexts(), ["url", "目标", "方式"]);
      const contrasts = await script.locator("span").evaluateAll((spans) => spans.map((s) => {
        const lum = (c) => (c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        const [r, g, b] = getComputedStyle(s).color.match(/\d+/g).map(Number);
        return 1.05 / (0.2126 * lum(r) + 0.7152 * lum(g) + 0.0722 * lum(b) + 0.05);
      }));
      assert.ok(contrasts.length > 1 && contrasts.every((c) => c >= 4.5), "contrasts " + contrasts);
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
      await page.waitForFunction(() => /loadMovieNum/.test(document.querySelector("#list-actions tr.selected")?.innerText ?? ""));
    }));

  test("Save As writes a new file", () =>
    step("save-as", async () => {
      await page.keyboard.press("F2");
      await dialog("save-dialog").waitFor();
      await page.locator("#file-name").fill(w.file("saved"));
      await page.locator("#file-name").press("Enter");
      await dialog("save-dialog").waitFor({ state: "detached" });
      await page.waitForFunction(() => document.title.endsWith("saved.swf"));
      assert.ok(fs.statSync(w.file("saved.swf")).size > 100);
    }));

  test("a damaged movie asks whether to go on; what it logged waits in the log panel", () =>
    step("damaged", async () => {
      await w.chooseFile("damaged.swf", "F3");
      const asked = await w.answerQuestions("是");
      assert.ok(asked >= 1, "a question was asked");
      assert.match(await page.title(), /damaged\.swf$/);
      // Going on was the user's choice: nothing stopped, so nothing comes up by itself.
      assert.equal(await dialog("error-log").count(), 0);
      const indicator = page.locator("#log-status");
      assert.match(await indicator.innerText(), /^\d+ 个警告(, \d+ 个错误)?$/);
      await indicator.click();
      const panel = page.locator("#log-panel");
      await panel.waitFor();
      assert.equal(await page.locator("#log-count").innerText(), await indicator.innerText());
      assert.ok((await panel.locator("tbody tr").count()) >= asked, "the answers are in the log");
      assert.match(await panel.locator("tbody").innerText(), /continue\? \[Yes\]/);
      await page.locator("#log-close").click();
      await panel.waitFor({ state: "hidden" });
    }));

  test("the saved file opens again with the changes", () =>
    step("reopen", async () => {
      await w.chooseFile("saved.swf", "F3");
      await page.waitForFunction(() => document.title.endsWith("saved.swf"));
      await page.waitForFunction(() => document.querySelectorAll("#list-actions tbody tr").length === 8);
      assert.match(await rows("actions").nth(0).innerText(), /loadMovieNum \("movie2\.swf", 2, "POST"\);/);
    }));

  test("File → Exit ends the program and writes the settings", () =>
    step("exit", async () => {
      await page.locator("#menubar .menu .title").first().click();
      await page.locator('.item[data-command="exit"]').click();
      await page.locator("#ended").waitFor();
      assert.equal(await w.exited, 0);
      const ini = fs.readFileSync(w.file("lkf20.ini"), "utf8");
      assert.match(ini, /^\[Main\]$/m);
      assert.match(ini, new RegExp("^OpenSwfDir=" + w.dir.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + "$", "m"));
      assert.match(ini, /^SaveSwfDir=/m);
    }));
});
