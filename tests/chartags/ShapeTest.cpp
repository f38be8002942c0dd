// Shapes and morph shapes: styles, records, bit widths, colours, references to bitmaps.
#include <gtest/gtest.h>

#include "chartags/FillStyles.h"
#include "chartags/Gradients.h"
#include "chartags/LineStyles.h"
#include "chartags/MorphFillStyles.h"
#include "chartags/MorphTags.h"
#include "chartags/ShapeRecs.h"
#include "chartags/ShapeTags.h"
#include "chartags/Shapes.h"
#include "movie/Dict.h"
#include "movie/Tag.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfRect.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

using namespace test;

Bytes Body(const Bytes& movie) { return Bytes(movie.begin() + 21, movie.end()); }

template <class T>
Bytes Written(T& thing) {
  StreamPtr s;
  thing.ExportTo(*s);
  return s->Bytes();
}

// A move that picks a fill and line style 1.
StyleChange Move(int32_t dx, int32_t dy, uint32_t fill) {
  return {.Flags = StateMoveTo | StateFillStyle0 | StateLineStyle, .MoveDeltaX = dx, .MoveDeltaY = dy,
          .FillStyle0 = fill, .LineStyle = 1};
}

// A shape: a solid and a bitmap fill, a line style, a move, three edges and new styles.
Bytes RichShape(uint16_t code, uint16_t id, uint16_t bitmap) {
  const bool alpha = code == 32;
  Scoped<DefineShapeTag> shape(alpha);
  shape->TagID = code;
  shape->SetChrID(static_cast<int16_t>(id));
  shape->ShapeBounds.Set(-100, 300, -40, 200);
  ShapeWithStyle& sws = shape->Shapes();
  auto& solid = sws.FillStyles.Add<SolidFill>();
  solid.Color.R = 10;
  solid.Color.A = 128;
  sws.FillStyles.Add<BitmapFill>().Bitmap.ID = bitmap;
  auto& grad = sws.FillStyles.Add<GradientFill>();
  for (uint8_t r : {0, 255}) grad.Gradient.Records.push_back(grad.Gradient.MakeRecord(r));
  LineStyle line(alpha);
  line.Width = 20;
  sws.LineStyles.Styles.push_back(line);
  sws.Add(Move(-100, 50, 3));
  sws.Add(StraightEdge{.GeneralLineFlag = 0, .DeltaX = 400});
  sws.Add(StraightEdge{.GeneralLineFlag = 0, .VertLineFlag = 1, .DeltaY = -1});
  sws.Add(CurvedEdge{.ControlDeltaX = 30, .AnchorDeltaY = -30});
  auto& fresh = sws.Add(StyleChange{.Flags = StateNewStyles | StateFillStyle1, .FillStyle1 = 2});
  for (int k = 0; k < 3; ++k) sws.NewStylesOf(fresh).Fills.Add<SolidFill>();
  sws.Add(StraightEdge{.DeltaX = 5, .DeltaY = 7});
  StreamPtr s;
  shape->ExportTo(*s);
  return s->Bytes();
}

Bytes Lossless(uint16_t id, uint16_t width, uint16_t height) {
  return TagBytes(20, Cat({U16(id), {3}, U16(width), U16(height), {1, 2, 3}}));
}

TEST(Shape, AllThreeKindsWriteBackWhatTheyReadWithTheirColours) {
  for (uint16_t code : {2, 22, 32}) {
    SCOPED_TRACE(code);
    const Bytes shape = RichShape(code, 1, 7);
    const Bytes movie = SwfBuilder().Raw(Lossless(7, 2, 2)).Raw(shape).Raw(PlaceObject(1, 1)).ShowFrame().End().Build();
    ResetErrors();  // building the fixture warned: its bitmap fill names an ID without a key
    EXPECT_EQ(RoundTrip(movie), movie);
    EXPECT_EQ(ErrorCount(), 0) << LastLogLine();
  }
  // RGBA in a DefineShape3 only: the same shape is longer by the alpha bytes.
  EXPECT_GT(RichShape(32, 1, 7).size(), RichShape(2, 1, 7).size());
}

// A shape with solid fills only: nothing in it refers to another character.
Bytes SolidShape(uint16_t code, uint16_t id) {
  const bool alpha = code != 2 && code != 22;
  Owned<DefineShapeTag> shape = code == 83 ? Owned<DefineShapeTag>(MakeOwned<DefineShape4Tag>().release())
                                           : MakeOwned<DefineShapeTag>(alpha);
  shape->TagID = code;
  shape->SetChrID(static_cast<int16_t>(id));
  shape->ShapeBounds.Set(0, 400, 0, 50);
  ShapeWithStyle& sws = shape->Shapes();
  sws.FillStyles.Add<SolidFill>();
  LineStyle line(alpha);
  line.Width = 20;
  line.Style2 = code == 83;
  sws.LineStyles.Styles.push_back(line);
  sws.Add(Move(3, 0, 1));
  sws.Add(StraightEdge{.DeltaX = 400, .DeltaY = -7});
  return Written(*shape);
}

// Styles and records that refer to no character and write back as read are held as their bytes
// until asked for; then they are what was read.
TEST(Shape, StylesWithoutReferencesAreHeldAsTheirBytesUntilAsked) {
  const Bytes movie = SwfBuilder()
                          .Raw(SolidShape(2, 1))
                          .Raw(SolidShape(32, 2))
                          .Raw(SolidShape(83, 3))
                          .Raw(Lossless(7, 2, 2))
                          .Raw(RichShape(22, 5, 7))
                          .ShowFrame()
                          .End()
                          .Build();
  ResetErrors();  // building the fixture warned: its bitmap fill names an ID without a key
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  auto shape = [&](int16_t id) { return static_cast<DefineShapeTag*>(f->Dict->TagOfKey(f->Dict->KeyOfChrID(id))); };
  for (int16_t id : {1, 2, 3}) EXPECT_TRUE(shape(id)->HoldsBytes()) << id;
  EXPECT_FALSE(shape(5)->HoldsBytes());  // its bitmap fill's key is the dictionary's as it was read
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  for (int16_t id : {1, 2, 3}) {
    EXPECT_EQ(shape(id)->Shapes().Count(), 2);
    EXPECT_FALSE(shape(id)->HoldsBytes());
  }
  EXPECT_EQ(std::get<StraightEdge>(shape(3)->Shapes().Record(2)).DeltaY, -7);
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  EXPECT_EQ(ErrorCount(), 0) << LastLogLine();

  // Index widths wider than the styles need: the model writes the narrower ones, so it keeps the
  // records as read.
  const Bytes wide = TagBytes(2, Cat({U16(4), {0x00}, {1, 0x00, 1, 2, 3}, {0}, {0x20}, {0x09, 0x00}}));
  Scoped<SwfMovie> g;
  ImportBytes(*g, SwfBuilder().Raw(wide).ShowFrame().End().Build());
  auto* read = static_cast<DefineShapeTag*>(g->Dict->TagOfKey(g->Dict->KeyOfChrID(4)));
  EXPECT_FALSE(read->HoldsBytes());
  EXPECT_EQ(std::get<StyleChange>(read->Shapes().Record(1)).FillStyle0, 1u);

  // A focal gradient is one only from version 8: what it reads as depends on the movie.
  const Bytes focalFill = Cat({{0x13}, Translate(0, 0), {0x01}, {0x00, 1, 2, 3}, U16(0x0080)});
  const Bytes focal = SwfBuilder(8)
                          .Raw(TagBytes(2, Cat({U16(6), {0x08, 0x00}, {1}, focalFill, {0}, {0x10}, {0x0A, 0x00}})))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> h;
  ImportBytes(*h, focal);
  EXPECT_FALSE(static_cast<DefineShapeTag*>(h->Dict->TagOfKey(h->Dict->KeyOfChrID(6)))->HoldsBytes());
  EXPECT_EQ(Body(ExportBytes(*h)), Body(focal));
}

TEST(Shape, IndexWidthsFollowTheStyles) {
  // The move uses fill 3 of 3 styles (2 bits), the new styles hold 3 (2 bits).
  Scoped<SwfMovie> f;
  ImportBytes(*f, SwfBuilder().Raw(Lossless(7, 2, 2)).Raw(RichShape(2, 1, 7)).Raw(PlaceObject(1, 1)).ShowFrame().End().Build());
  auto* shape = static_cast<DefineShapeTag*>(f->Dict->ChrTag(2));
  ShapeWithStyle& read = shape->Shapes();
  EXPECT_EQ(read.NewStylesOf(std::get<StyleChange>(read.Record(5))).Fills.Count(), 3);
  EXPECT_EQ(std::get<StraightEdge>(read.Record(3)).DeltaY, -1);

  // Empty style arrays: NumFillBits and NumLineBits 0.
  ShapeWithStyle empty(false);
  EXPECT_EQ(Written(empty), (Bytes{0, 0, 0x00, 0x00}));
  // A glyph with one style change using fill 1: NumFillBits 1, NumLineBits 0.
  ShapeRecordList glyph(false);
  glyph.Add(StyleChange{.Flags = StateFillStyle0, .FillStyle0 = 1});
  StreamPtr s;
  glyph.ExportTo(*s, 1, 0);
  // 0001 0000 | 0 00010 1 000000 (end) and padding.
  EXPECT_EQ(s->Bytes(), (Bytes{0x10, 0x0A, 0x00}));
}

TEST(Shape, StyleCountsAndUnknownFillTypes) {
  FillStyleList many(false);
  for (int k = 0; k < 255; ++k) many.Add<SolidFill>();
  Bytes w = Written(many);
  EXPECT_EQ(Bytes(w.begin(), w.begin() + 3), (Bytes{0xFF, 0xFF, 0x00}));
  many.Styles.erase(many.Styles.begin());
  EXPECT_EQ(Written(many)[0], 254);

  // 0x13 is read as a gradient, 0x43 as a bitmap fill, after a question each; the type byte stays.
  Prompts().script = {Answer::Yes, Answer::Yes};
  const Bytes odd = Cat({{2}, {0x13}, Translate(0, 0), {0}, {0x43}, U16(9), Translate(0, 0)});
  StreamPtr in(odd);
  FillStyleList read(false);
  read.ImportFrom(*in, nullptr);
  EXPECT_EQ(Prompts().questions.at(0), "FillStyleXList.ImportFrom:unknown type, continue?");
  ASSERT_EQ(read.Count(), 2);
  EXPECT_TRUE(std::holds_alternative<GradientFill>(read.Styles[0].Fill));
  EXPECT_TRUE(std::holds_alternative<BitmapFill>(read.Styles[1].Fill));
  EXPECT_EQ(Written(read), odd);

  // A type with unknown upper bits too stops the tag.
  StreamPtr bad(Bytes{1, 0x73, 0});
  Prompts().script = {Answer::Yes};
  EXPECT_EQ(ThrownText([&] { read.ImportFrom(*bad, nullptr); }), "FillStyleXList.ImportFrom:totally unknown type");
}

// Records can be smaller than a byte, so a shape can hold more than its data backs: its storage
// asks before it passes 5 MB, and a refusal keeps the records read until then.
TEST(Shape, MoreRecordsThanTheDataBacksAskBeforeTheirStoragePassesFiveMegabytes) {
  const int32_t count = 700000;  // six-bit style changes that pick fill style 0 in 0 bits
  StreamPtr out;
  out->WriteNBits(0, 8);
  for (int32_t i = 0; i < count; ++i) out->WriteNBits(0x02, 6);
  out->WriteNBits(0, 6);
  out->ByteAlign();
  const Bytes bytes = out->Bytes();
  struct Case {
    Answer answer;
    int32_t kept;
    const char* thrown;
  };
  for (const Case& c : {Case{Answer::YesToAll, count, "<no exception>"},
                        Case{Answer::No, 655360, "More than 5 MB memory will be allocated"}}) {
    ResetErrors();
    Prompts().questions.clear();
    Prompts().script = {c.answer};
    StreamPtr in(bytes);
    AllocationBacking backing(bytes.size());
    ShapeRecordList shape(false);
    EXPECT_EQ(ThrownText([&] { shape.ImportFrom(*in, nullptr); }), c.thrown);
    EXPECT_EQ(Prompts().questions, (std::vector<std::string>{"More than 5 MB memory will be allocated, continue?"}));
    EXPECT_EQ(shape.Count(), c.kept);
  }
}

TEST(Shape, EdgesThatNeedMoreThan17BitsCannotBeWritten) {
  const CurvedEdge curve{.AnchorDeltaX = 1 << 17};
  StreamPtr s;
  EXPECT_EQ(ThrownText([&] { curve.ExportTo(*s); }), "CurvedEdgeRecord.Exportto:nbits>17");
  const StraightEdge straight{.DeltaY = -(1 << 17)};
  EXPECT_EQ(ThrownText([&] { straight.ExportTo(*s); }), "StraightEdgeRecord.ExportTo:nbits>17");
}

TEST(Shape, ABitmapFillThatComesBeforeItsBitmapResolvesWhenTheBitmapComes) {
  const Bytes shape = RichShape(2, 1, 7);
  const Bytes movie = SwfBuilder().Raw(shape).Raw(Lossless(7, 2, 2)).Raw(PlaceObject(1, 1)).ShowFrame().End().Build();
  ResetErrors();  // building the fixture warned: its bitmap fill names an ID without a key
  Scoped<SwfMovie> f;
  test::ImportBytes(*f, movie);
  EXPECT_EQ(Body(test::ExportBytes(*f)), Body(movie));
  EXPECT_EQ(ErrorCount(), 0);
  // Renumbered, the fill follows its bitmap.
  f->Dict->TagOfKey(f->Dict->KeyOfChrID(7))->SetChrID(9);
  const Bytes renumbered = Cat({RichShape(2, 1, 9), Lossless(9, 2, 2), PlaceObject(1, 1), {0x40, 0, 0, 0}});
  ResetErrors();
  EXPECT_EQ(Body(test::ExportBytes(*f)), renumbered);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST(MorphShape, OffsetBoundsAndBitmap) {
  Scoped<DefineMorphShapeTag> morph;
  morph->SetChrID(2);
  morph->StartBounds.Set(0, 100, 0, 100);
  morph->EndBounds.Set(-50, 50, 20, 200);
  const Bytes bitmapFill = Cat({{0x40}, U16(7), Translate(0, 0), Translate(0, 0)});
  StreamPtr fills(Cat({{1}, bitmapFill}));
  morph->MorphFillStyles.ImportFrom(*fills, nullptr);
  morph->StartEdges.Add(StraightEdge{.DeltaX = 10});
  StreamPtr s;
  morph->ExportTo(*s);
  const Bytes right = s->Bytes();
  SwfRect r;
  morph->GetBounds(r);
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{-50, 100, 0, 200}));

  // A wrong Offset is read right and written right; the bitmap comes before the morph shape.
  Bytes wrong = right;
  const size_t offsetAt = 2 + 2 + Written(morph->StartBounds).size() + Written(morph->EndBounds).size();
  wrong[offsetAt] ^= 0x55;
  const Bytes movie = SwfBuilder().Raw(Lossless(7, 2, 2)).Raw(wrong).Raw(PlaceObject(2, 1)).ShowFrame().End().Build();
  EXPECT_EQ(Body(RoundTrip(movie)), Cat({Lossless(7, 2, 2), right, PlaceObject(2, 1), {0x40, 0, 0, 0}}));
}

}  // namespace
}  // namespace lf
