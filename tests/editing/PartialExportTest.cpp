// Partial movies: each is a valid movie of its own with the frames and stage the preview needs.
#include "editing/SaveTagSwf.h"

#include <gtest/gtest.h>

#include "actions/ActScript.h"
#include "chartags/MorphTags.h"
#include "chartags/ShapeTags.h"
#include "editing/AddReplaceSym.h"
#include "editing/FindActScr.h"
#include "movie/Dict.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "movie/SwfHeader.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "swfstream/SwfRect.h"

namespace lf {
namespace {

using namespace test;

// Builds the partial movie of the symbol with the ID, writes it and reads it back.
struct Partial {
  Scoped<Flash> source, built, back;
  Partial(const Bytes& movie, int16_t id, bool strip = true) {
    ImportBytes(*source, movie);
    BuildTagMovie(source->Dict->TagOfKey(source->Dict->KeyOfChrID(id)), *built, strip);
    ResetErrors();
    ImportBytes(*back, ExportBytes(*built));
  }
};

Bytes Lossless(uint16_t id) { return TagBytes(20, Cat({U16(id), {3}, U16(2), U16(3), {1, 2, 3}})); }

TEST(PartialExport, ABitmapIsShownByAShapeWithTheNextID) {
  // (65535 is no character ID: it means none.)
  const std::pair<uint16_t, int16_t> ids[] = {{1, 2}, {0, 2}, {7, 8}, {65534, -3}, {0xFFF9, -6}};
  for (auto [bitmap, shape] : ids) {
    Partial p(SwfBuilder().Raw(Lossless(bitmap)).Raw(ExportAssets(bitmap, "b")).ShowFrame().End().Build(),
              static_cast<int16_t>(bitmap));
    EXPECT_EQ(ErrorCount(), 0) << bitmap;
    ASSERT_EQ(p.back->Dict->ChrTagCount(), 2) << bitmap;
    EXPECT_EQ(p.back->Dict->ChrTag(2)->ChrID(), shape) << bitmap;
    const SwfRect& stage = *p.back->Dict->Header->FrameSize;
    EXPECT_EQ((std::array{stage.Xmin, stage.Xmax, stage.Ymin, stage.Ymax}), (std::array{0, 40, 0, 60}));
  }
}

TEST(PartialExport, AMorphPlaysInSixteenFrames) {
  Scoped<DefineMorphShapeTag> morph;
  morph->SetChrID(3);
  StreamPtr s;
  morph->ExportTo(*s);
  Partial p(SwfBuilder().Raw(s->Bytes()).Raw(ExportAssets(3, "m")).ShowFrame().End().Build(), 3);
  ASSERT_EQ(p.back->Movie->Count(), 16);
  for (int32_t f = 1; f <= 16; ++f) {
    auto* place = static_cast<PlaceObject2Tag*>(p.back->Movie->FrameAt(f)->TagAt(1));
    EXPECT_EQ(place->Ratio, (f - 1) * 0x1111) << f;
    EXPECT_EQ(place->Flags, f == 1 ? 0x16 : 0x15) << f;
  }
}

TEST(PartialExport, AFontShowsOneGlyphAFrameAtTwoFramesASecond) {
  // Three glyphs, each a style change using fill 1 and the end record.
  const Bytes font = TagBytes(10, Cat({U16(5), U16(6), U16(9), U16(12), {0x10, 0x0A, 0x00}, {0x10, 0x0A, 0x00},
                                       {0x10, 0x0A, 0x00}}));
  Partial p(SwfBuilder().Tag(9, {10, 20, 30}).Raw(font).Raw(ExportAssets(5, "f")).ShowFrame().End().Build(), 5);
  EXPECT_EQ(ErrorCount(), 0);
  EXPECT_EQ(p.back->Movie->Count(), 3);
  EXPECT_EQ(p.back->Dict->Header->FrameRate, 0x0200);
  EXPECT_EQ(p.back->Dict->BackgroundColorText(), "FFFFFF");
  EXPECT_EQ(p.back->Dict->ChrTagCount(), 3);
  EXPECT_EQ(p.back->Movie->FrameAt(2)->TagAt(1)->TagID, 28);  // RemoveObject2 of the glyph before
}

TEST(PartialExport, ActionsAreStoppedUnlessKeptAndTheFlagIsRestored) {
  const Bytes sprite = Sprite(2, 1, Cat({DoAction({0x06, 0x00}), {0x40, 0}}));
  ExportActionsAsStop = false;
  Partial stripped(SwfBuilder().Raw(sprite).Raw(ExportAssets(2, "s")).ShowFrame().End().Build(), 2);
  EXPECT_FALSE(ExportActionsAsStop);
  auto* action = stripped.back->Movie->FrameAt(1)->TagAt(1);
  StreamPtr written;
  action->ExportBodyTo(*written);
  EXPECT_EQ(written->Bytes(), (Bytes{0x07, 0x00}));
  Partial kept(SwfBuilder().Raw(sprite).Raw(ExportAssets(2, "s")).ShowFrame().End().Build(), 2, false);
  StreamPtr again;
  kept.back->Movie->FrameAt(1)->TagAt(1)->ExportBodyTo(*again);
  EXPECT_EQ(again->Bytes(), (Bytes{0x06, 0x00}));
}

TEST(PartialExport, ASymbolInAMovieWithCollidingIDs) {
  // Adding the same shape twice gives two independent copies with the lowest free IDs.
  Scoped<Flash> target, source;
  ImportBytes(*target, SwfBuilder().Raw(Shape(1)).Raw(Shape(2)).Raw(PlaceObject(1, 1)).Raw(PlaceObject(2, 2)).ShowFrame().End().Build());
  ImportBytes(*source, SwfBuilder().Raw(Shape(1)).Raw(PlaceObject(1, 1)).ShowFrame().End().Build());
  Tag* shape = source->Dict->ChrTag(1);
  AddSymbolFrom(*source, *shape, *target);
  AddSymbolFrom(*source, *shape, *target);
  ASSERT_EQ(target->Dict->ChrTagCount(), 4);
  EXPECT_EQ(target->Dict->ChrTag(3)->ChrID(), 3);
  EXPECT_EQ(target->Dict->ChrTag(4)->ChrID(), 4);
  EXPECT_NE(target->Dict->ChrTag(3)->GetChrKey(), target->Dict->ChrTag(4)->GetChrKey());
  // Replacing shape 2 keeps its place, ID and placement.
  ReplaceSymbolFrom(*source, *shape, *target, *target->Dict->ChrTag(2));
  EXPECT_EQ(target->Dict->ChrTag(2)->ChrID(), 2);
  EXPECT_EQ(ErrorCount(), 0);
  const Bytes saved = ExportBytes(*target);
  Scoped<Flash> back;
  ImportBytes(*back, saved);
  EXPECT_EQ(back->Dict->ChrTagCount(), 2);  // the two added copies are not placed, so not written
}

}  // namespace
}  // namespace lf
