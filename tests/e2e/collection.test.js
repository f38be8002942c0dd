// A folder of movies in a real browser: scanned into a database with File → Open folder, its
// hosts filtered as one types, a host given a new prefix (the changes shown first, then applied
// with backups), the changed movie opened from its call and seen with the new address; in
// Chinese, then the page's texts in English. Screenshots of the page in both languages are kept.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { PATIENCE, Window } from "./harness.js";

const w = new Window();
let page;
const step = (name, fn) => w.step(name, fn);
const shots = process.env.LINKFORGE_SCREENSHOTS ? path.join(process.env.LINKFORGE_SCREENSHOTS, "..", "collection-page") : null;
// Until the list shows rows whose first cells are `captions` (in any order); what it showed is in the message.
const captionsAre = (list, captions) =>
  page.waitForFunction(([list, captions]) => {
    const shown = [...document.querySelectorAll(`#list-${list} tbody tr td:first-child`)].map((td) => td.textContent);
    return shown.length === captions.length && captions.every((c) => shown.includes(c));
  }, [list, captions], { timeout: PATIENCE }).catch(async (e) => {
    e.message += `\n(the ${list} list shows: ${await page.locator(`#list-${list} tbody`).innerText()})`;
    throw e;
  });
const hostRow = (text) => page.locator("#list-hosts tbody tr").filter({
  has: page.locator("td:first-child", { hasText: new RegExp(`^${text.replace(/[.()]/g, "\\$&")}$`) }) });

describe("a collection of movies", () => {
  before(async () => {
    await w.start(["sample.swf"]);
    page = w.page;
    fs.mkdirSync(w.file("set/sub"), { recursive: true });
    fs.copyFileSync(w.file("sample.swf"), w.file("set/a.swf"));
    fs.copyFileSync(w.file("sample.swf"), w.file("set/sub/b.swf"));
  });
  after(() => w.stop());

  test("a folder is scanned, filtered by host, a host replaced after a look at the changes, and a changed movie opened", () =>
    step("collection-replace", async () => {
      await w.menu(0, "openFolder");
      await page.locator("#folder-path").fill(w.file("set"));
      await page.locator("#database-path").fill(w.file("set.db"));
      await page.locator("#folder-dialog button.default").click();
      await hostRow("http://button.example.com").waitFor();
      await w.settled();
      assert.match(await page.locator("#collection-summary").innerText(), /影片: 2, 错误: 0/);
      assert.deepEqual(await hostRow("http://button.example.com").locator("td").allInnerTexts(), ["http://button.example.com", "2", "2"]);
      if (shots) fs.mkdirSync(shots, { recursive: true });
      if (shots) await page.screenshot({ path: path.join(shots, "zh.png"), fullPage: true });

      // The filter keeps the hosts that hold the text, as it is typed.
      await page.locator("#filter-hosts").fill("BUTTON");
      await captionsAre("hosts", ["http://button.example.com"]);
      await w.rows("hosts").first().click();
      await captionsAre("calls", [w.file("set/a.swf"), w.file("set/sub/b.swf")]);

      // The changes first: nothing is written until they are applied.
      await page.locator("#btn-collection-replace").click();
      await page.locator("#new-prefix").fill("https://buttons.example.org");
      await page.locator("#replace-dialog button.default").click();
      await captionsAre("changes", [w.file("set/a.swf"), w.file("set/sub/b.swf")]);
      assert.match(await w.rows("changes").first().innerText(), /6\.1\s+http:\/\/button\.example\.com\/\s+https:\/\/buttons\.example\.org\//);
      assert.deepEqual(fs.readFileSync(w.file("set/a.swf")), fs.readFileSync(w.file("sample.swf")));
      await page.locator("#btn-apply-changes").click();
      await hostRow("https://buttons.example.org").waitFor();
      // Every host again: the old one is no more.
      await page.locator("#filter-hosts").press("Escape");
      await hostRow("(relative)").waitFor();
      await w.settled();
      assert.equal(await hostRow("http://button.example.com").count(), 0);
      assert.ok(fs.existsSync(w.file("set/a.swf.orig")) && fs.existsSync(w.file("set/sub/b.swf.orig")), "backups kept");

      // A double-click on a call opens its movie in the other pages, with the new address.
      await hostRow("https://buttons.example.org").click();
      await captionsAre("calls", [w.file("set/a.swf"), w.file("set/sub/b.swf")]);
      await w.rows("calls").first().dblclick();
      await page.locator("#page-actions.active").waitFor();
      await page.locator("#list-actions tbody tr", { hasText: "https://buttons.example.org/" }).first().waitFor();
    }));

  test("the page speaks English too", () =>
    step("collection-english", async () => {
      await page.locator("#tabs .tab").nth(4).click();
      await w.menu(2, "languageEn");
      await page.waitForFunction(() => document.querySelector("#list-hosts th").firstChild.textContent === "Host");
      assert.deepEqual((await page.locator("#list-calls th").allInnerTexts()).map((t) => t.trim()), ["File", "Location", "Action", "Address"]);
      assert.match(await page.locator("#collection-summary").innerText(), /Movies: 2, errors: 0/);
      assert.equal((await page.locator("#btn-collection-replace").innerText()).trim(), "Replace the host chosen...");
      if (shots) await page.screenshot({ path: path.join(shots, "en.png"), fullPage: true });
    }));
});
