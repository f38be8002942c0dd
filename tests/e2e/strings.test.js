// The strings page in a real browser: filter the strings, edit one, save, and find the change in
// the reopened movie.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { Window } from "./harness.js";

const w = new Window();
let page;

describe("strings", () => {
  before(async () => {
    await w.start(["sample.swf"]);
    page = w.page;
    await page.getByRole("tab", { name: /^字符串/ }).click();
    await w.rows("strings").nth(5).waitFor();
  });

  after(() => w.stop());

  test("the filter keeps the strings that hold its text", () =>
    w.step("strings-filter", async () => {
      await page.locator("#filter-strings").fill("BUTTON.example");
      await page.waitForFunction(() => document.querySelectorAll("#list-strings tbody tr").length === 1);
      const row = await w.rows("strings").nth(0).innerText();
      assert.match(row, /Button 2, on Release/);
      assert.match(row, /http:\/\/button\.example\.com\//);
      assert.match(row, /getURL, URL/);
    }));

  test("an edited string marks the movie modified, and Save writes it", () =>
    w.step("strings-edit", async () => {
      await w.rows("strings").nth(0).dblclick();
      const input = page.locator("#string-edit");
      await input.waitFor();
      assert.equal(await input.inputValue(), "http://button.example.com/");
      await input.fill("https://archive.example.org/button");
      await input.press("Enter");
      // The new text no longer holds the filter's.
      await page.waitForFunction(() => document.querySelectorAll("#list-strings tbody tr").length === 0);
      await page.locator("#filter-strings").fill("archive");
      await page.waitForFunction(() => document.querySelector("#list-strings tbody tr")?.innerText.includes("archive.example.org"));
      await page.keyboard.press("F2");
      await w.dialog("save-dialog").waitFor();
      await page.locator("#file-name").fill(w.file("strings-saved"));
      await page.locator("#file-name").press("Enter");
      await w.dialog("save-dialog").waitFor({ state: "detached" });
      await page.waitForFunction(() => document.title.endsWith("strings-saved.swf"));
      await w.chooseFile("strings-saved.swf", "F3");
      await page.getByRole("tab", { name: /^&?Url/ }).click();
      await page.waitForFunction(() =>
        [...document.querySelectorAll("#list-actions tbody tr")].some((r) => r.innerText.includes("https://archive.example.org/button")));
    }));
});
