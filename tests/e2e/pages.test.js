// The pages of one movie in a real browser: the URL page's columns sorted by their headers and
// filtered (Ctrl+F), in Chinese; Undo and Redo of a change by their keys, the tool bar and the
// Edit menu, and a save over the file that keeps its backup, in English; the system's dark mode.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { Window } from "./harness.js";

const w = new Window();
let page;
let original;
const step = (name, fn) => w.step(name, fn);
const count = () => page.locator("#list-actions tbody tr").count();
// Until the URL list shows n rows; what it showed is in the message when it never does.
const rowsAre = (n) =>
  page.waitForFunction((n) => document.querySelectorAll("#list-actions tbody tr").length === n, n).catch(async (e) => {
    e.message += `\n(the list shows ${await count()} rows: ${await page.locator("#list-actions tbody").innerText()})`;
    throw e;
  });
// The texts of a row's cells, without the icon of the first.
const cells = (row) => page.locator("#list-actions tbody tr").nth(row).locator("td").evaluateAll((tds) =>
  tds.map((td) => [...td.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join("")));
const cell = async (row, column) => (await cells(row))[column];

describe("the pages of a movie", () => {
  before(async () => {
    await w.start(["sample.swf"]);
    page = w.page;
    original = fs.readFileSync(w.file("sample.swf"));
    await rowsAre(9);
  });
  after(() => w.stop());

  test("the URL page shows numbers, addresses, targets and methods, sorts by a header and filters", () =>
    step("pages-sort-filter", async () => {
      const headers = await page.locator("#list-actions th").allInnerTexts();
      assert.deepEqual(headers.map((h) => h.trim()), ["编号", "位置", "地址", "目标", "方式", "动作脚本"]);
      assert.deepEqual(await cells(1), ["2", "Frame 1", "intro.swf", "_level2", "不发送", 'loadMovieNum ("intro.swf", 2);']);
      // A click sorts by the column, a second reverses the order; the first row then shows `first`.
      const SORTS = [
        { column: 0, clicks: 2, order: "descending", first: [0, "9"] },
        { column: 2, clicks: 1, order: "ascending", first: [2, "data.txt"] },
        { column: 3, clicks: 2, order: "descending", first: [3, "_self"] },
        { column: 1, clicks: 2, order: "descending", first: [1, "MovieClip 4, Frame 2"] },
      ];
      for (const { column, clicks, order, first } of SORTS) {
        const th = page.locator("#list-actions th").nth(column);
        for (let i = 0; i < clicks; i++) await th.click();
        await page.waitForFunction(([column, order]) =>
          document.querySelectorAll("#list-actions th")[column].getAttribute("aria-sort") === order, [column, order]);
        await w.settled();
        assert.equal(await cell(0, first[0]), first[1], `sorted by column ${column}, ${order}`);
        assert.equal(await count(), 9);
      }
      // Ctrl+F goes to the filter box of the page shown; the rows left keep the order.
      await page.keyboard.press("Control+f");
      assert.equal(await page.evaluate(() => document.activeElement.id), "filter-actions");
      await page.keyboard.type("EXAMPLE.com");
      await rowsAre(5);
      assert.deepEqual([await cell(0, 0), await cell(4, 1)], ["1", "Button 2, on Release"], "still by location, descending");
      await page.keyboard.type("-nowhere");
      await rowsAre(0);
      await page.keyboard.press("Escape");
      await rowsAre(9);
      for (const [tab, box] of [[1, "filter-library"], [2, "filter-frames"], [3, "filter-strings"], [0, "filter-actions"]]) {
        await page.locator("#tabs .tab").nth(tab).click();
        await page.keyboard.press("Control+f");
        assert.equal(await page.evaluate(() => document.activeElement.id), box, `tab ${tab}`);
      }
    }));

  test("Undo and Redo take a change back and forth until Save, which keeps the original as .orig", () =>
    step("pages-undo", async () => {
      await w.menu(2, "languageEn");
      await page.waitForFunction(() => document.querySelector("#list-actions th").innerText.trim() === "No.");
      const undo = page.locator('#toolbar button[data-command="undo"]');
      const redo = page.locator('#toolbar button[data-command="redo"]');
      assert.equal(await undo.locator(".word").innerText(), "Undo", "a word beside the symbol");
      assert.ok(await undo.isDisabled(), "nothing to undo yet");
      await page.locator("#list-actions th").first().click();
      await page.waitForFunction(() => document.querySelector("#list-actions th").getAttribute("aria-sort") === "ascending");
      await w.rows("actions").first().click();
      await page.locator("#btn-disable").click();
      await w.answerQuestions("Yes");
      await rowsAre(8);
      await page.waitForFunction(() => document.title.startsWith("*"));
      // Each way of asking, and what the list shows after it.
      const STEPS = [
        ["Control+z", 9], ["menu:redo", 8], ["menu:undo", 9], ["Control+y", 8],
      ];
      for (const [how, rows] of STEPS) {
        if (how.startsWith("menu:")) await w.menu(1, how.slice(5));
        else await page.keyboard.press(how);
        await rowsAre(rows);
        await w.settled();
        assert.equal((await page.title()).startsWith("*"), rows === 8, `${how}: the title marks the change`);
      }
      assert.match(await page.locator("#list-actions tr.selected").innerText(), /intro\.swf/, "the row at the change's place");
      assert.ok(await redo.isDisabled());
      // In a text box Ctrl+Z takes back what was typed there, not the change of the movie.
      await page.keyboard.press("Control+f");
      await page.keyboard.type("zzz");
      await rowsAre(0);
      await page.keyboard.press("Control+z");
      await page.waitForFunction(() => document.querySelector("#filter-actions").value !== "zzz");
      await page.keyboard.press("Escape");
      await rowsAre(8);
      await w.settled();
      assert.ok((await page.title()).startsWith("*") && !(await undo.isDisabled()), "the movie's change stays");
      await w.rows("actions").first().click();
      await page.keyboard.press("Control+s");
      await page.waitForFunction(() => !document.title.startsWith("*"));
      await w.settled();
      assert.ok(await undo.isDisabled(), "a save ends what can be undone");
      assert.ok((await page.locator('#menubar .item[data-command="undo"]').getAttribute("class")).includes("disabled"));
      assert.deepEqual(fs.readFileSync(w.file("sample.swf.orig")), original, "the backup is the original");
      assert.notDeepEqual(fs.readFileSync(w.file("sample.swf")), original);
    }));

  test("the window follows the system's dark mode; the script keeps its white paper", () =>
    step("pages-dark", async () => {
      const looks = () => page.evaluate(() => {
        const luminance = (el) => {
          const [r, g, b] = getComputedStyle(el).backgroundColor.match(/\d+/g).map(Number);
          return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
        };
        return { body: luminance(document.body), list: luminance(document.querySelector("#list-actions")),
          script: luminance(document.querySelector("#script-text")) };
      });
      await w.rows("actions").first().click();
      await page.locator("#btn-edit").click();
      await w.dialog("edit-action").waitFor();
      for (const [scheme, dark] of [["dark", true], ["light", false]]) {
        await page.emulateMedia({ colorScheme: scheme });
        const { body, list, script } = await looks();
        assert.equal(body < 0.3 && list < 0.3, dark, `${scheme}: body ${body}, list ${list}`);
        assert.equal(body > 0.7 && list > 0.7, !dark, `${scheme}: body ${body}, list ${list}`);
        assert.ok(script > 0.95, `${scheme}: the script's background ${script}`);
      }
      await page.keyboard.press("Escape");
      await w.dialog("edit-action").waitFor({ state: "detached" });
    }));
});
