// Everyday use of the window: a version 7 movie opens without a question or a log, the
// title marks unsaved changes and Ctrl+S saves them, the status bar counts the list shown, the
// docked preview stands beside the lists and under every dialog, and a list of 200,000 rows
// opens and scrolls.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { getURL, movie, PATIENCE, Window } from "./harness.js";

const w = new Window();
let page;
const step = (name, fn) => w.step(name, fn);
const status = () => page.locator("#status0").innerText();
const ROWS = 200000;

describe("everyday use", () => {
  before(async () => {
    await w.start([]);
    page = w.page;
    fs.writeFileSync(w.file("seven.swf"), movie(7, [getURL("http://seven.example/", "_blank"), getURL("b.html", "")]));
    fs.writeFileSync(w.file("many.swf"), movie(6, Array.from({ length: ROWS }, (_, i) => getURL("u" + i, ""))));
  });
  after(() => w.stop());

  test("a version 7 movie opens with no question and an empty error log", () =>
    step("seven", async () => {
      await w.chooseFile("seven.swf", "Control+o");
      await page.waitForFunction(() => document.querySelectorAll("#list-actions tbody tr").length === 2);
      await w.settled();
      assert.equal(await w.question().count(), 0);
      assert.ok(await page.locator("#log-status").isHidden(), "nothing logged, nothing counted");
      // Edit → Error log shows what the open logged: nothing.
      await w.menu(1, "errorLog");
      const panel = page.locator("#log-panel");
      await panel.waitFor();
      assert.equal(await page.locator("#log-count").innerText(), "0 个错误");
      assert.equal(await panel.locator("tbody tr").count(), 0);
      await page.keyboard.press("Escape");
      await panel.waitFor({ state: "hidden" });
    }));

  test("the title marks an unsaved change, Ctrl+S saves it, and the status counts the list shown", () =>
    step("save", async () => {
      assert.ok(!(await page.title()).startsWith("*"));
      await w.rows("actions").nth(0).click();
      await page.waitForFunction(() => document.querySelector("#status0").innerText === "2 个项目被列出");
      const before = fs.readFileSync(w.file("seven.swf"));
      await page.locator("#btn-disable").click();
      await w.question().getByRole("button", { name: "是" }).click();
      await page.waitForFunction(() => document.title.startsWith("*") && document.title.endsWith("seven.swf"));
      assert.equal(await status(), "1 个项目被列出");
      await page.keyboard.press("Control+s");
      await page.waitForFunction(() => !document.title.startsWith("*"));
      const after = fs.readFileSync(w.file("seven.swf"));
      assert.notDeepEqual(after, before);
      assert.ok(!after.includes("seven.example"), "the disabled action is gone from the file");
      await page.getByRole("tab", { name: /^库/ }).click();
      await page.waitForFunction(() => document.querySelector("#status0").innerText === "0 个项目被列出");
    }));

  test("the docked preview stands beside the lists and under every dialog; floating it stays in the page", () =>
    step("preview-dock", async () => {
      await page.getByRole("tab", { name: /^Url/ }).click();
      const panel = page.locator("#preview-panel");
      await panel.waitFor();
      const [p, list] = [await panel.boundingBox(), await page.locator("#list-actions").boundingBox()];
      assert.ok(list.x + list.width <= p.x + 1, `the list (${list.x}+${list.width}) ends before the preview (${p.x})`);
      assert.ok(p.x + p.width <= 1280 + 1);
      await w.menu(3, "about");
      const topAt = (x, y) => page.evaluate(([x, y]) => !!document.elementFromPoint(x, y).closest("#modals"), [x, y]);
      assert.ok(await topAt(p.x + p.width / 2, p.y + p.height / 2), "the dialog's backdrop is above the preview");
      await page.keyboard.press("Escape");
      // Floating, it keeps inside a page made narrow.
      await page.locator("#preview-dock").click();
      await page.waitForFunction(() => document.querySelector("#preview-panel").classList.contains("floating"));
      await page.setViewportSize({ width: 500, height: 600 });
      await page.waitForFunction(() => document.querySelector("#preview-panel").getBoundingClientRect().right <= 500);
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.locator("#preview-dock").click();
      await page.waitForFunction(() => document.querySelector("#preview-panel").classList.contains("docked"));
    }));

  test("a list of 200,000 rows opens and scrolls, with only the rows in view in the page", () =>
    step("many-rows", async () => {
      await w.chooseFile("many.swf", "Control+o");
      // Read, listed and sent: the one step that takes long, longer still under the sanitizers.
      await page.waitForFunction((n) => document.querySelector("#status0").innerText === n + " 个项目被列出", ROWS,
        { timeout: 4 * PATIENCE });
      // Nothing still on its way that could place the list again.
      await w.settled();
      // Scrolled to the end at every poll: the count can show before the rows have arrived, and
      // a scroll made then lands in a shorter list.
      await page.waitForFunction(() => {
        const el = document.querySelector("#list-actions");
        el.scrollTop = el.scrollHeight;
        return /getURL \("u199999"\);/.test(el.querySelector("tbody tr:last-child")?.innerText ?? "");
      });
      assert.ok((await w.rows("actions").count()) < 500, "only the rows in view are drawn");
      await w.rows("actions").last().click();
      await page.keyboard.press("Home");
      await page.waitForFunction(() => /"u0"/.test(document.querySelector("#list-actions tr.selected")?.innerText ?? ""));
      await page.keyboard.press("End");
      await page.waitForFunction(() => /"u199999"/.test(document.querySelector("#list-actions tr.selected")?.innerText ?? ""));
    }));
});
