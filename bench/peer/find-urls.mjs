// The peer of bench/compare.sh: parses a movie with swf-parser and lists every GetURL and
// GetURL2 action of its DoAction tags (sprites' included) with avm1-parser, one JSON line each.
import fs from "node:fs";
import { parseSwf } from "swf-parser";
import { TagType } from "swf-types";
import { Avm1Parser } from "avm1-parser";
import { ActionType } from "avm1-types/action-type";

const movie = parseSwf(fs.readFileSync(process.argv[2]));
const out = [];

function scanScript(bytes, where) {
  const parser = new Avm1Parser(bytes);
  for (;;) {
    const at = parser.getBytePos();
    const action = parser.readNext();
    if (action.action === ActionType.End) break;
    if (action.action === ActionType.GetUrl)
      out.push(JSON.stringify({ location: where, offset: at, url: action.url, target: action.target }));
    else if (action.action === ActionType.GetUrl2)
      out.push(JSON.stringify({ location: where, offset: at, method: action.method }));
  }
}

function scanTags(tags, owner) {
  let frame = 1;
  for (const tag of tags) {
    if (tag.type === TagType.ShowFrame) frame++;
    else if (tag.type === TagType.DoAction) scanScript(tag.actions, `${owner} frame ${frame}`);
    else if (tag.type === TagType.DefineSprite) scanTags(tag.tags, `sprite ${tag.id}`);
  }
}

scanTags(movie.tags, "movie");
process.stdout.write(out.join("\n") + (out.length ? "\n" : ""));
