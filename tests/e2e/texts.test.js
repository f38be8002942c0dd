// Every text of the window in the language it speaks. Each page, menu and dialog is opened in
// English and in Chinese: in English no CJK character shows anywhere, in the page's texts or in
// what the program says (a language's own name, marked as being in that language, is the one
// exception); in Chinese no text of the English table shows where the Chinese one should.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { getURL, getURL2, movie, Window } from "./harness.js";
import { TEXTS } from "../../web/texts.js";

const w = new Window();
let page;

const CJK = /[\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]/;
const plain = (text) => text.replace("&", "");
const zhTexts = new Set(Object.values(TEXTS.zh).map(plain));
// The English table's texts that Chinese says otherwise.
const ENGLISH_ONLY = new Set(Object.entries(TEXTS.en).map(([k, t]) => plain(t)).filter((t) => !zhTexts.has(t)));

// Every text a page shows or names: its title, each element's text and the attributes that are
// read out or shown on hover, each with where it is. A part marked as in another language is left
// out.
function shownTexts() {
  const language = document.documentElement.lang.slice(0, 2);
  const other = (el) => {
    const marked = el.closest("[lang]");
    return marked && marked !== document.documentElement && !marked.lang.startsWith(language);
  };
  const where = (el) => {
    const named = el.closest("[id]");
    return (named ? "#" + named.id + " " : "") + el.tagName.toLowerCase() + (el.className ? "." + el.className : "");
  };
  const out = [{ where: "title", text: document.title }];
  for (const el of document.body.querySelectorAll("*")) {
    if (["SCRIPT", "STYLE"].includes(el.tagName) || other(el)) continue;
    const own = [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE && !other(el)).map((n) => n.data).join("").trim();
    if (own) out.push({ where: where(el), text: own });
    // A caption split by the underlined access key, as a whole.
    const whole = el.textContent.trim();
    const inline = el.children.length > 0 && [...el.children].every((c) => c.children.length === 0 && !c.lang);
    if (inline && whole !== own) out.push({ where: where(el), text: whole });
    for (const attr of ["title", "aria-label", "placeholder", "alt"]) {
      const value = el.getAttribute(attr);
      if (value) out.push({ where: `${where(el)} [${attr}]`, text: value });
    }
  }
  return out;
}

const CHECKS = {
  en: (texts) => texts.filter((t) => CJK.test(t.text)),
  zh: (texts) => texts.filter((t) => ENGLISH_ONLY.has(t.text)),
};

// The language the window should speak: the test's to say, not the page's.
let speaking = "en";

async function check(what, on = page) {
  assert.equal(await on.evaluate(() => document.documentElement.lang.slice(0, 2)), speaking, `${what}: the page's language`);
  const wrong = CHECKS[speaking](await on.evaluate(shownTexts));
  assert.deepEqual(wrong, [], `${what}: texts not in the language of the window (${speaking})`);
}

const escape = async (id) => {
  await page.keyboard.press("Escape");
  await w.dialog(id).waitFor({ state: "detached" });
};

async function open(file) {
  await w.chooseFile(file, "Control+o");
  await w.settled();
}

// The second button of the open question (No).
async function answerNo(what) {
  const q = w.question();
  await q.waitFor();
  await check(what);
  await q.locator("button").nth(1).click();
  await w.settled();
}

// Every page, menu and dialog, each looked at with `check`.
async function tour(words) {
  await open("urls.swf");
  await check("the window");
  for (let i = 0; i < 4; i++) {
    await page.locator("#tabs .tab").nth(i).click();
    await w.settled();
    await check(`tab page ${i + 1}`);
  }
  for (let i = 0; i < 4; i++) {
    await page.locator("#menubar .menu .title").nth(i).click();
    await check(`menu ${i + 1}`);
  }
  await page.keyboard.press("Escape");

  await w.menu(3, "about");
  await check("About");
  await escape("about");
  await page.keyboard.press("Control+b");
  await check("the colour dialog");
  await escape("colour-dialog");
  await page.keyboard.press("Control+o");
  await w.dialog("open-dialog").waitFor();
  await check("the open dialog");
  await escape("open-dialog");
  await page.keyboard.press("F2");
  await page.locator("#file-name").fill(w.file("urls.swf"));
  await page.locator("#file-name").press("Enter");
  await answerNo("the save dialog and its question");
  await escape("save-dialog");

  await page.locator("#tabs .tab").nth(0).click();
  await w.rows("actions").last().click();
  await page.locator("#btn-edit").click();
  await w.dialog("edit-action").waitFor();
  await check("the action dialog");
  await page.locator("#data-list tbody tr").nth(2).click();
  await page.keyboard.press("Enter");
  await w.dialog("edit-method").waitFor();
  await check("the method dialog");
  await escape("edit-method");
  await escape("edit-action");
  await page.locator("#btn-disable").click();
  await answerNo("the question of Disable");

  await page.locator("#tabs .tab").nth(3).click();
  await w.rows("strings").first().dblclick();
  await w.dialog("edit-string").waitFor();
  await check("the string dialog");
  await escape("edit-string");

  await page.locator("#log-status").click();
  await page.locator("#log-panel").waitFor();
  await check("the log panel");
  await page.locator("#log-close").click();

  await open("other.swf");
  await page.locator("#tabs .tab").nth(1).click();
  await page.locator("#btn-add").click();
  await w.dialog("open-dialog").waitFor();
  await check("the open dialog of Add symbol");
  await w.chooseFile("other.swf");
  await w.dialog("select-symbol").waitFor();
  await check("the symbol dialog of Add symbol");
  await escape("select-symbol");
  await w.rows("library").nth(2).click();
  await page.locator("#btn-modify").click();
  await w.dialog("edit-string").waitFor();
  await check("the string dialog of Modify symbol");
  await escape("edit-string");
  await page.locator("#tabs .tab").nth(2).click();
  await w.rows("frames").first().click();
  await w.rows("layers").nth(1).click();
  await page.locator("#btn-change-layer").click();
  await w.dialog("select-symbol").waitFor();
  await check("the symbol dialog of Change layer");
  await escape("select-symbol");
  await page.locator("#btn-hide-layer").click();
  await answerNo("the question of Hide layer");

  // An error that stopped the work comes up with the log.
  await w.chooseFile("damaged.swf", "Control+o");
  const q = w.question();
  await q.waitFor();
  await check("the question of a damaged movie");
  await w.answerQuestions(words.no);
  await w.dialog("error-log").waitFor();
  await check("the log of an error");
  await escape("error-log");

  const [help] = await Promise.all([page.context().waitForEvent("page"), page.keyboard.press("F1")]);
  await help.waitForLoadState();
  await check("the help page", help);
  await help.close();
  await open("urls.swf");
}

describe("the texts of each language", () => {
  before(async () => {
    const actions = [getURL("http://a.example/", "_blank"), ...getURL2("c.php", "_self", "POST")];
    const urls = movie(6, actions, [[67, Buffer.from([1, 2, 3])]]);
    await w.start(["damaged.swf"], [], { locale: "en-US" }, { "urls.swf": urls });
    page = w.page;
  });
  after(() => w.stop());

  test("an English browser gets English from the first question and the first movie's warnings on", () =>
    w.step("texts-first", async () => {
      const q = w.question();
      await q.waitFor();
      await check("the first question");
      await w.answerQuestions("Yes$");
      await check("the first movie");
      await open("urls.swf");
      assert.equal(await page.locator("#log-status").innerText(), "1 warning");
      await check("the first movie with a warning");
    }));

  test("every page, menu and dialog in English", () => w.step("texts-en", () => tour({ no: /^No$/ })));

  test("every page, menu and dialog in Chinese", () =>
    w.step("texts-zh", async () => {
      await w.menu(2, "languageZh");
      await w.settled();
      speaking = "zh";
      await tour({ no: /^否\(N\)$/ });
    }));

  test("back in English at once, with the movie's warnings, and when the program has ended", () =>
    w.step("texts-back", async () => {
      await w.menu(2, "languageEn");
      await w.settled();
      speaking = "en";
      await check("the window after the switch");
      assert.equal(await page.locator("#log-status").innerText(), "1 warning");
      await w.menu(0, "exit");
      await page.locator("#ended").waitFor();
      await check("the end");
    }));
});
