// The log in a real browser: warnings are counted, by kind and in words, at the right end of the
// status bar, which opens the log panel; nothing comes up by itself but the log of an error that
// stopped the work. The counts speak the window's language.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { getURL, movie, Window } from "./harness.js";

const w = new Window();
let page;
const indicator = () => page.locator("#log-status");
const dialogs = () => page.locator("#modals .dialog");

// Two URL actions and a tag of each code given, which has no meaning: one warning per code.
const warned = (...codes) =>
  movie(6, [getURL("http://a.example/", "_blank"), getURL("b.html", "")], codes.map((c) => [c, Buffer.from([1, 2, 3])]));

// Opens a movie, dropping the changes to the one open.
async function open(file) {
  await w.chooseFile(file, "Control+o");
  await w.answerQuestions("Yes$");
}

describe("the log", () => {
  before(async () => {
    await w.start([], ["--lang", "en"], {}, { "one.swf": warned(67), "two.swf": warned(67, 68), "none.swf": warned() });
    page = w.page;
  });
  after(() => w.stop());

  test("warnings are counted in the status bar; the commands that used to show them show nothing", () =>
    w.step("log-warnings", async () => {
      for (const [file, count] of [["one.swf", "1 warning"], ["two.swf", "2 warnings"]]) {
        await open(file);
        assert.equal(await indicator().innerText(), count, file);
        assert.equal(await dialogs().count(), 0, `${file}: nothing comes up`);
      }
      // The strings page, Disable and a switch of language refill the lists.
      await page.getByRole("tab", { name: /^Strings/ }).click();
      await w.settled();
      await page.getByRole("tab", { name: /^Url/ }).click();
      await w.rows("actions").first().click();
      await page.locator("#btn-disable").click();
      await w.answerQuestions("Yes");
      await w.settled();
      await page.waitForFunction(() => document.querySelectorAll("#list-actions tbody tr").length === 1);
      await w.menu(2, "languageZh");
      await w.settled();
      assert.equal(await indicator().innerText(), "2 个警告");
      await w.menu(2, "languageEn");
      await w.settled();
      assert.equal(await indicator().innerText(), "2 warnings");
      assert.equal(await dialogs().count(), 0, "nothing came up");
    }));

  test("the count opens the log panel, which lists the warnings", () =>
    w.step("log-panel", async () => {
      await indicator().click();
      const panel = page.locator("#log-panel");
      await panel.waitFor();
      assert.equal(await page.locator("#log-title").innerText(), "Error log");
      assert.equal(await page.locator("#log-count").innerText(), "2 warnings");
      const rows = await panel.locator("tbody tr").allInnerTexts();
      assert.equal(rows.length, 2);
      // In English, plain words; the line as logged, with its kind, is the row's details.
      for (const row of rows) assert.doesNotMatch(row, /\[Warning\]$/);
      const details = await panel.locator("tbody tr td:nth-child(2)").evaluateAll((cells) => cells.map((c) => c.title));
      for (const line of details) assert.match(line, /\. \[Warning\]$/);
      // The lists and their commands stay at hand while it is open.
      await w.rows("actions").first().click();
      await indicator().click();
      await panel.waitFor({ state: "hidden" });
    }));

  test("a movie without problems starts a new log: nothing is counted", () =>
    w.step("log-clean", async () => {
      await open("none.swf");
      assert.ok(await indicator().isHidden());
    }));

  test("an error that stopped the work comes up by itself, counted as an error", () =>
    w.step("log-error", async () => {
      await w.chooseFile("damaged.swf", "Control+o");
      assert.ok((await w.answerQuestions("No$")) >= 1);
      const log = w.dialog("error-log");
      await log.waitFor();
      assert.equal(await log.getAttribute("aria-label"), "Error log");
      const errors = await log.locator("tbody tr.error").count();
      assert.ok(errors >= 1);
      assert.equal(await page.locator("#error-count").innerText(), `${errors} ${errors === 1 ? "error" : "errors"}`);
      assert.match(await log.locator("tbody").innerText(), /\(answered no: stopped\)/);
      await log.getByRole("button", { name: "Close" }).click();
      await log.waitFor({ state: "detached" });
      assert.equal(await indicator().innerText(), await page.locator("#log-count").innerText());
      assert.match(await indicator().getAttribute("class"), /errors/);
    }));
});
