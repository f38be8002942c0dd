// The sample movies the command-line tests, the window tests and `make run` use.
#include "support/SampleMovies.h"

#include <string>

#include "chartags/FillStyles.h"
#include "chartags/ShapeRecs.h"
#include "chartags/ShapeTags.h"
#include "chartags/Shapes.h"
#include "foundation/ErrorManager.h"
#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/Streams.h"
#include "support/SwfBuilder.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfRect.h"

namespace lf::test {

// Assembles whole SWF 5 movies in memory, with hand-made tag bodies for buttons, text and clip
// actions and the model's shape class for shapes with fills. Definitions come before the
// placements that name their IDs, and each movie closes with ShowFrame and End. The two red square
// movies share one builder and differ just in the script they hand it.
Bytes SampleMovie() {
  const Bytes frameScript = Asm()
                                .GetUrl("http://example.com/", "_blank")
                                .Push({"intro.swf", "_level2"})
                                .GetUrl2(0)
                                .Push({"GET", "vars.txt", 2, "_root"})
                                .Op(0x1C)
                                .Push({"loadVariables"})
                                .Op(0x52)
                                .Op(0x17)
                                .GetUrl("http://\xC0\xFD\xD7\xD3.example.com/", "")  // GBK
                                .Build();
  const Bytes clipScript = Asm().GetUrl("fscommand:quit", "").Build();
  // Clip actions hold a reserved word, the union of the event flags, then one handler as flags,
  // script length and script; the zero word ends the list. The flag words are 16 bits wide in
  // version 5.
  const Bytes clipActions = Cat({U16(0), U16(0x0001), U16(0x0001), U32(static_cast<uint32_t>(clipScript.size())), clipScript, U16(0)});
  const Bytes record = Cat({{0x0F}, U16(1), U16(1), Translate(0, 0)});
  const Bytes button1 = TagBytes(7, Cat({U16(2), record, {0}, Asm().GetUrl("http://button.example.com/", "").Build()}));
  const Bytes release = Cat({U16(0x0008), Asm().Push({"http://post.example.com/", ""}).GetUrl2(2).Build()});
  // The key code sits in the top seven bits of the condition word: 14 << 9 is 0x1C00.
  const Bytes key = Cat({U16(14 << 9), Asm().GetUrl("http://key.example.com/", "_self").Build()});
  // A DefineButton2 record also carries a colour transform, here 0x04 for one with no terms; the
  // zero byte ends the record list.
  const Bytes records2 = Cat({record, {0x04}, {0}});
  // Each of these offsets counts from its own field, hence the 2 added for the field itself; the
  // zero offset marks the key handler as the last.
  const Bytes button2 = TagBytes(34, Cat({U16(3), {0}, U16(static_cast<uint16_t>(records2.size() + 2)), records2,
                                          U16(static_cast<uint16_t>(release.size() + 2)), release, U16(0), key}));
  const Bytes spriteScript = Asm().Push({"data.txt", "_level1"}).GetUrl2(0x80).Build();
  // The bytes 0x40, 0 are a ShowFrame record (code 1 << 6, length 0). Two of them match the frame
  // count of 2, and the script belongs to the second frame.
  const Bytes sprite = Sprite(4, 2, Cat({{0x40, 0}, DoAction(spriteScript), {0x40, 0}}));
  return SwfBuilder(5)
      .Tag(9, {0xFF, 0xFF, 0xFF})
      .Raw(Shape(1))
      .Raw(button1)
      .Raw(button2)
      .Raw(sprite)
      .Raw(DoAction(frameScript))
      .Raw(PlaceObject2(0x82, 1, Cat({U16(4), clipActions})))
      .Raw(PlaceObject(2, 2))
      .Raw(PlaceObject(3, 3))
      .ShowFrame()
      .End()
      .Build();
}

Bytes OtherMovie() {
  const Bytes bitmap = TagBytes(20, Cat({U16(1), {3}, U16(4), U16(4), {1, 2, 3}}));
  Scoped<lf::DefineShapeTag> shape;
  shape->SetChrID(2);
  shape->ShapeBounds.Set(0, 80, 0, 80);
  shape->Shapes().FillStyles.Add<lf::BitmapFill>().Bitmap.ID = 1;
  StreamPtr s;
  lf::ResetErrors();
  shape->ExportTo(*s);
  lf::ResetErrors();  // the fill names its bitmap by ID only: written as it is
  // The bounds 0x08 0x00 are a RECT with one-bit fields: 5 + 4 bits, padded to two bytes. The flag
  // word goes out low byte first, and its 0x80 announces the initial text that follows the
  // variable name.
  const Bytes edit = TagBytes(37, Cat({U16(3), {0x08, 0x00}, U16(0x0080), Str("v"), Str("old text")}));
  const Bytes import = TagBytes(57, Cat({Str("lib.swf"), U16(1), U16(4), Str("asset")}));
  return SwfBuilder(5)
      .Raw(bitmap)
      .Raw(s->Bytes())
      .Raw(ExportAssets(2, "logo"))
      .Raw(edit)
      .Raw(import)
      .Raw(PlaceObject(2, 1))
      .Raw(PlaceObject(3, 2))
      .Raw(PlaceObject(4, 3))
      .ShowFrame()
      .End()
      .Build();
}


namespace {

// A red 100-pixel square on a white stage, whose frame runs the script.
Bytes RedSquareMovie(const Bytes& script) {
  Scoped<lf::DefineShapeTag> shape;
  shape->SetChrID(1);
  shape->ShapeBounds.Set(0, 2000, 0, 2000);
  lf::ShapeWithStyle& records = shape->Shapes();
  auto& fill = records.FillStyles.Add<lf::SolidFill>();
  fill.Color.R = 255;
  fill.Color.G = 0;
  fill.Color.B = 0;
  // Drawn clockwise, so the square is on the right of each edge: fill style 1.
  records.Add(lf::StyleChange{.Flags = lf::StateMoveTo | lf::StateFillStyle1, .FillStyle1 = 1});
  // A 2000-twip square: right, down, left, up.
  const int32_t edges[4][3] = {{0, 2000, 0}, {1, 0, 2000}, {0, -2000, 0}, {1, 0, -2000}};
  // The deltas sum to zero, so the path ends where it began and encloses the fill.
  for (const auto& [vertical, dx, dy] : edges)
    records.Add(lf::StraightEdge{.GeneralLineFlag = 0, .VertLineFlag = static_cast<uint8_t>(vertical), .DeltaX = dx, .DeltaY = dy});
  StreamPtr s;
  shape->ExportTo(*s);
  return SwfBuilder(5)
      .Tag(9, {0xFF, 0xFF, 0xFF})
      .Raw(s->Bytes())
      .Raw(PlaceObject(1, 1, Translate(200 * 20, 150 * 20)))
      .Raw(DoAction(script))
      .ShowFrame()
      .End()
      .Build();
}

// Hides the whole movie: a player that runs actions shows the stage only.
Asm& Hide(Asm& script) { return script.Push({"_root"}).Op(0x1C).Push({"_alpha", 0}).Op(0x4F); }

}  // namespace

Bytes ColourMovie() {
  Asm script;
  return RedSquareMovie(Hide(script).Build());
}

Bytes LoaderMovie() {
  Asm script;
  // loadMovieNum ("loaded.swf", 1); loadVariables ("vars.txt", "_root");
  script.GetUrl("loaded.swf", "_level1").Push({"vars.txt", "_root"}).GetUrl2(0xC0);
  return RedSquareMovie(Hide(script).Build());
}

Bytes PlainMovie() { return SwfBuilder(5).Raw(Shape(1)).Raw(PlaceObject(1, 1)).ShowFrame().End().Build(); }

}  // namespace lf::test
