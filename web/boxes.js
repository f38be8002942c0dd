// The small boxes: the program's questions, About and the colour dialog.
import { answer, app, call } from "./connection.js";
import { body, button, footer, modal, textBlock } from "./dom.js";
import { T } from "./texts.js";

const questions = [];
export function askQuestion(q) {
  if (questions.includes(q.id)) return;
  questions.push(q.id);
  const words =
    q.kind === "confirm"
      ? [["yes", T.yes], ["no", T.no]]
      : [["yes", T.yes], ["no", T.no], ["no-to-all", T.noToAll], ["yes-to-all", T.yesToAll]];
  modal(T.confirmTitle, (box, close) => {
    body(box).append(textBlock(q.text));
    footer(box, words.map(([w, t], i) => button(t, () => close(w), { isDefault: i === 0 })));
    box.addEventListener("keydown", (e) => e.key === "Escape" && close("no"));
  }).then((word) => answer(q.id, word));
}

export function aboutBox() {
  return modal(T.aboutTitle, (box, close) => {
    box.id = "about";
    box.style.width = "336px";
    const b = body(box);
    const icon = Object.assign(document.createElement("div"), { textContent: "⛓", style: "font-size:48px;text-align:center" });
    const text = Object.assign(document.createElement("div"), { className: "about-text", textContent: T.aboutLines });
    const links = document.createElement("div");
    links.className = "about-links";
    const mail = Object.assign(document.createElement("a"), { textContent: T.mailAddress, title: T.mailHint, href: "mailto:" + T.mailAddress });
    const web = Object.assign(document.createElement("a"), { textContent: T.webAddress, title: T.webHint, href: T.webAddress, target: "_blank", rel: "noopener noreferrer" });
    links.append(mail, web);
    b.append(icon, text, links);
    footer(box, [button(T.ok, () => close(), { isDefault: true })]);
    box.addEventListener("keydown", (e) => (e.key === "Escape" || e.key === "Enter") && close());
  });
}

// The colour dialog: OK sets the preview's background, Cancel returns to the movie's own.
export function colourDialog() {
  return modal(T.colorTitle, (box, close) => {
    const input = Object.assign(document.createElement("input"), { type: "color", id: "colour", value: "#" + (app.state.bkgColor || "FFFFFF").toLowerCase() });
    body(box).append(input);
    const done = (colour) => {
      close();
      call("background", { colour });
    };
    footer(box, [button(T.okK, () => done(input.value.slice(1)), { isDefault: true }), button(T.cancelC, () => done(""))]);
    box.addEventListener("keydown", (e) => e.key === "Escape" && done(""));
  }, { id: "colour-dialog" });
}
