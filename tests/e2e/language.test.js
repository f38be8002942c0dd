// The window's two languages: Options → Language switches menus, dialogs and the status bar at
// once, the choice is kept in the settings and outlives a restart, and the browser's language
// counts only until one is chosen.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { Window } from "./harness.js";
import { TEXTS } from "../../web/texts.js";

const w = new Window();
const step = (name, fn) => w.step(name, fn);

// What a person reads in each language: the first menu, a tab, the status bar, About's title
// and its versions line.
const SEEN = {
  zh: { menu: /^文件/, tab: /^库/, status: / 个项目被列出$/, about: "关于 Linkforge", versions: /版本 1 到 8/ },
  en: { menu: /^File/, tab: /^Library/, status: / items? listed$/, about: "About Linkforge", versions: /Versions 1 to 8/ },
};

async function expectLanguage(code) {
  const page = w.page;
  const seen = SEEN[code];
  await page.waitForFunction((re) => new RegExp(re).test(document.querySelector("#menubar .title").innerText), seen.menu.source);
  assert.match(await page.locator("#tabs .tab").nth(1).innerText(), seen.tab);
  await w.rows("actions").first().click();
  await page.waitForFunction((re) => new RegExp(re).test(document.querySelector("#status0").innerText), seen.status.source);
  await w.menu(3, "about");
  const about = w.dialog("about");
  assert.equal(await about.getAttribute("aria-label"), seen.about);
  assert.match(await about.innerText(), seen.versions);
  await page.keyboard.press("Escape");
  await about.waitFor({ state: "detached" });
}

describe("the languages", () => {
  before(() => w.start(["sample.swf"]));
  after(() => w.stop());

  test("both text tables have the same keys, and no text is empty", () => {
    assert.deepEqual(Object.keys(TEXTS.en).sort(), Object.keys(TEXTS.zh).sort());
    for (const [code, table] of Object.entries(TEXTS))
      for (const [key, text] of Object.entries(table)) assert.ok(text.length > 0, `${code}.${key}`);
  });

  test("a Chinese browser gets Chinese; English is chosen, kept over a restart, and Chinese comes back", () =>
    step("language", async () => {
      await expectLanguage("zh");
      await w.menu(2, "languageEn");
      await expectLanguage("en");
      assert.equal(await w.end(), 0);
      assert.match(fs.readFileSync(w.file("lkf20.ini"), "utf8"), /^Language=en$/m);
      // The browser still says Chinese: the kept choice wins.
      await w.launch(["sample.swf"]);
      await expectLanguage("en");
      await w.menu(2, "languageZh");
      await expectLanguage("zh");
      // --lang wins over the kept choice for one run, and is not kept.
      assert.equal(await w.end(), 0);
      await w.launch(["sample.swf"], ["--lang", "en"]);
      await expectLanguage("en");
      assert.equal(await w.end(), 0);
      assert.match(fs.readFileSync(w.file("lkf20.ini"), "utf8"), /^Language=zh$/m);
      await w.launch(["sample.swf"]);
      await expectLanguage("zh");
    }));
});
