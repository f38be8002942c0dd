// The preview in a real browser: the player shows the selected entry's partial movie, the blank
// movie for the movie itself, the background colour chosen in the colour dialog, and runs the
// frame's script only with actions enabled; whatever that script does, its frame reaches nothing
// but the player and the movie.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { PATIENCE, Window } from "./harness.js";

const w = new Window();
let page;

// The colour of the preview at a fraction of its width and height, read from a screenshot.
async function pixel(fx, fy) {
  const png = await page.locator("#preview-frame").screenshot();
  return page.evaluate(
    async ([data, fx, fy]) => {
      const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      return [...g.getImageData(Math.floor(image.width * fx), Math.floor(image.height * fy), 1, 1).data.slice(0, 3)];
    },
    [png.toString("base64"), fx, fy]);
}

const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 40);
const RED = [255, 0, 0];
const WHITE = [255, 255, 255];
const GREEN = [0, 255, 0];

// Waits until the preview shows the colour at the place, looking again at every frame the page
// draws.
async function expectColour(fx, fy, colour, what) {
  let seen;
  for (const end = Date.now() + PATIENCE; Date.now() < end; await page.evaluate(() => new Promise(requestAnimationFrame))) {
    seen = await pixel(fx, fy);
    if (near(seen, colour)) return;
  }
  assert.fail(`${what}: saw rgb(${seen}) at (${fx}, ${fy}), expected rgb(${colour})`);
}

// The player's frame.
async function playerFrame() {
  return (await page.locator("#preview-frame").elementHandle()).contentFrame();
}

describe("the preview", () => {
  before(async () => {
    await w.start(["colour.swf"]);
    page = w.page;
    await page.locator("#preview-panel").waitFor();
  });

  after(() => w.stop());

  test("a library symbol fills the preview", () =>
    w.step("preview-symbol", async () => {
      await page.getByRole("tab", { name: /^库/ }).click();
      await w.rows("library").first().click();
      await expectColour(0.5, 0.5, RED, "the red square");
    }));

  test("a frame shows its square on the stage, in the chosen background colour", () =>
    w.step("preview-frame", async () => {
      await page.getByRole("tab", { name: /^时间轴/ }).click();
      await w.rows("frames").first().click();
      await expectColour(250 / 550, 200 / 400, RED, "the square's middle");
      await expectColour(0.05, 0.05, WHITE, "the stage's corner");
      await page.keyboard.press("Control+b");
      await page.locator("#colour").fill("#00ff00");
      await w.dialog("colour-dialog").getByRole("button", { name: /^确定/ }).click();
      await expectColour(0.05, 0.05, GREEN, "the stage's corner after the colour dialog");
      await expectColour(250 / 550, 200 / 400, RED, "the square's middle");
    }));

  test("with actions enabled the frame's script runs in the preview", () =>
    w.step("preview-actions", async () => {
      await w.rows("frames").first().click();
      await expectColour(250 / 550, 200 / 400, RED, "the square, its script removed");
      await page.keyboard.press("F7");
      await expectColour(250 / 550, 200 / 400, GREEN, "the script hides the movie: the background shows");
      assert.match(await page.locator('#toolbar button[data-command="enaActions"]').getAttribute("class"), /checked/);
      await page.keyboard.press("F7");
      await expectColour(250 / 550, 200 / 400, RED, "the square again");
    }));

  // A movie playing with its actions on runs script in the frame: whatever it finds there must
  // not open the program. The frame's policy refuses such a request before it is sent; were one
  // sent all the same, the program refuses it: it comes from a sandboxed frame (its origin is
  // "null"), with a token that opens only the player, if any.
  test("the player's frame reaches nothing but the player and its movie", () =>
    w.step("preview-sandbox", async () => {
      const windowToken = new URL(w.url).searchParams.get("token");
      const frame = await playerFrame();
      await frame.waitForFunction(() => window.RufflePlayer && document.querySelector("ruffle-player"));
      const seen = await frame.evaluate(() => ({
        address: location.href, referrer: document.referrer, page: document.documentElement.outerHTML }));
      const frameToken = new URL(seen.address).searchParams.get("token");
      assert.match(frameToken, /^[0-9a-f]{32}$/);
      assert.notEqual(frameToken, windowToken);
      for (const [what, text] of Object.entries(seen)) assert.ok(!text.includes(windowToken), `the window's token in the frame's ${what}`);

      for (const [name, t] of [["the frame's token", frameToken], ["the window's token", windowToken]]) {
        for (const [method, path] of [["GET", "/api/files?dir=/&token="], ["POST", "/api/command?token="]]) {
          const body = method === "POST" ? JSON.stringify({ cmd: "togglePreview" }) : undefined;
          const inFrame = await frame.evaluate(async ([method, url, body]) => {
            try {
              return (await fetch(url, { method, body })).status;
            } catch {
              return "refused";
            }
          }, [method, path + t, body]);
          assert.equal(inFrame, "refused", `${method} ${path} with ${name} from the frame`);
          const sent = await fetch(new URL(path + t, w.url), { method, body, headers: { Origin: "null" } });
          assert.ok([401, 403].includes(sent.status), `${method} ${path} with ${name}, sent from a sandboxed frame: answered ${sent.status}`);
        }
      }
      // The command sent as from the frame did not run: the preview is still open.
      const state = await (await fetch(new URL("/api/command", w.url), {
        method: "POST", headers: { "X-Linkforge-Token": windowToken }, body: JSON.stringify({ cmd: "state" }) })).json();
      assert.equal(state.state.preview.open, true);
    }));

  // The movie's script loads a movie and variables by relative names, then hides the movie. The
  // frame's policy refuses both loads in the browser: no request leaves the frame but for the
  // player's files and the movie, and the script runs on past them.
  test("a movie loading others by relative names still plays and reaches nothing", () =>
    w.step("preview-loads", async () => {
      const frame = await playerFrame();
      const token = new URL(frame.url()).searchParams.get("token");
      const allowed = (u) => u.pathname === "/player.html" || u.pathname === "/player.js" ||
        u.pathname.startsWith(`/ruffle/${token}/`) || u.pathname === `/api/movie/${token}`;
      const left = [];
      const sent = (r) => r.frame() !== page.mainFrame() && left.push(r);
      const strays = () => left.map((r) => new URL(r.url())).filter((u) => !allowed(u)).map(String);
      page.on("request", sent);
      try {
        await w.chooseFile("loader.swf", "F3");
        await w.settled();
        await page.getByRole("tab", { name: /^Url/ }).click();
        await w.rows("actions").first().click();
        await expectColour(250 / 550, 200 / 400, RED, "the square, its script removed");
        await frame.evaluate(() => {
          window.refused = [];
          document.addEventListener("securitypolicyviolation", (e) => window.refused.push(e.blockedURI));
        });
        await page.keyboard.press("F7");
        await expectColour(250 / 550, 200 / 400, WHITE, "the script ran past its loads and hid the movie");
        // Until both loads were refused in the frame, or one of them has left it.
        let refused = [];
        for (const end = Date.now() + PATIENCE; !strays().length && refused.length < 2 && Date.now() < end;) {
          await page.evaluate(() => new Promise(requestAnimationFrame));
          refused = await frame.evaluate(() => window.refused);
        }
        assert.deepEqual(strays(), [], "requests that left the player's frame");
        assert.ok(refused.some((u) => u.includes("loaded.swf")), "the movie's load was refused: " + refused);
        assert.ok(refused.some((u) => u.includes("vars.txt")), "the variables' load was refused: " + refused);
        assert.ok(left.some((r) => new URL(r.url()).pathname === `/api/movie/${token}`), "the movie was loaded");
        await page.keyboard.press("F7");
        await w.settled();
      } finally {
        page.off("request", sent);
      }
    }));

  test("the movie itself shows the blank movie; closing the panel unchecks Preview", () =>
    w.step("preview-blank", async () => {
      await page.getByRole("tab", { name: /^时间轴/ }).click();
      await page.locator("#combo-timeline").focus();
      await page.locator("#combo-timeline").selectOption({ index: 0 });
      await expectColour(250 / 550, 200 / 400, WHITE, "the blank movie");
      const before = await page.locator("#preview-panel").boundingBox();
      await page.locator("#preview-close").click();
      await page.locator("#preview-panel").waitFor({ state: "hidden" });
      assert.equal(await page.locator('#toolbar button[data-command="preview"]').getAttribute("class"), "");
      await page.keyboard.press("F5");
      await page.locator("#preview-panel").waitFor();
      assert.deepEqual(await page.locator("#preview-panel").boundingBox(), before, "back where it was moved to");
    }));
});
