// The library and timeline pages in a real browser: add a symbol from another movie, replace one,
// modify an edit text, change and hide a layer.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { Window } from "./harness.js";

const w = new Window();
let page;

// Picks a row of the symbol selection dialog and presses OK.
async function chooseSymbol(caption, row) {
  const box = w.dialog("select-symbol");
  await box.waitFor();
  assert.equal(await box.getAttribute("aria-label"), caption);
  await box.locator("tbody tr").nth(row).click();
  await box.getByRole("button", { name: /^确定/ }).click();
  await box.waitFor({ state: "detached" });
}

describe("symbols and layers", () => {
  before(async () => {
    await w.start(["other.swf"]);
    page = w.page;
    await page.getByRole("tab", { name: /^库/ }).click();
    await w.rows("library").nth(3).waitFor();
  });

  after(() => w.stop());

  test("a symbol added from another movie is the new last library row", () =>
    w.step("add-symbol", async () => {
      assert.equal(await w.rows("library").count(), 4);
      await page.locator("#btn-add").click();
      assert.equal(await page.locator("#open-dialog").getAttribute("aria-label"), "选择 SWF 来添加新的符号");
      await w.chooseFile("sample.swf");
      await chooseSymbol("选择符号进行添加", 1);  // Button 2, which shows Graphic 1
      await page.waitForFunction(() => document.querySelectorAll("#list-library tbody tr").length === 6);
      assert.match(await w.rows("library").nth(5).innerText(), /Button 6/);
      await page.waitForFunction(() => /Button 6/.test(document.querySelector("#list-library tr.selected")?.innerText ?? ""));
      assert.match(await page.title(), /other\.swf$/);
    }));

  test("modifying an edit text changes its row", () =>
    w.step("modify-symbol", async () => {
      await w.rows("library").nth(2).click();
      await page.locator("#btn-modify").click();
      const input = page.locator("#string-edit");
      await input.waitFor();
      assert.equal(await input.inputValue(), "old text");
      await input.fill("新的文字");
      await input.press("Enter");
      await page.waitForFunction(() => document.querySelectorAll("#list-library tbody tr")[2].innerText.includes("新的文字"));
    }));

  test("replacing a symbol keeps its place and ID", () =>
    w.step("replace-symbol", async () => {
      await w.rows("library").nth(3).dblclick();  // the import
      assert.equal(await page.locator("#open-dialog").getAttribute("aria-label"), "选择 SWF 来覆盖选择的符号");
      await w.chooseFile("sample.swf");
      await chooseSymbol("选择符号来替换选择的符号通过", 0);  // Graphic 1
      await page.waitForFunction(() => /Graphic 4/.test(document.querySelectorAll("#list-library tbody tr")[3].innerText));
      await page.waitForFunction(() => /Graphic 4/.test(document.querySelector("#list-library tr.selected")?.innerText ?? ""));
    }));

  test("a layer changed to another symbol, then hidden", () =>
    w.step("layers", async () => {
      await page.getByRole("tab", { name: /^时间轴/ }).click();
      await w.rows("frames").first().click();
      await w.rows("layers").nth(2).waitFor();
      // The import replaced above: its placement shows the new symbol under the old ID.
      assert.match(await w.rows("layers").nth(2).innerText(), /Graphic 4/);
      const before = await w.rows("layers").nth(1).innerText();
      assert.match(before, /Editable Text 3/);
      await w.rows("layers").nth(1).dblclick();
      await chooseSymbol("选择符号来改变层通过", 0);  // Bitmap 1
      await page.waitForFunction(() => /Bitmap 1/.test(document.querySelectorAll("#list-layers tbody tr")[1].innerText));
      assert.match(await page.locator("#status0").innerText(), /^3 个项目被列出$/);

      await w.rows("layers").nth(1).click({ button: "right" });
      await page.locator(".popup .item", { hasText: "隐藏选择的层" }).click();
      await w.question().waitFor();
      assert.match(await w.question().innerText(), /隐藏这一层吗\?/);
      await w.question().getByRole("button", { name: /^是/ }).click();
      await page.waitForFunction(() => !/Bitmap 1/.test(document.querySelectorAll("#list-layers tbody tr")[1]?.innerText ?? ""));
    }));
});
