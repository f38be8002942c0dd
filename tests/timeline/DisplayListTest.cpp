// The display list: replaying frames, moves and removals, bounds, layer texts and the
// PlaceObject2 form of a layer.
#include "timeline/DisplayList.h"

#include <gtest/gtest.h>

#include "foundation/PtrList.h"
#include "movie/Dict.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

using namespace test;

// Puts the edges in the order Xmin, Xmax, Ymin, Ymax, so one comparison covers all four. The
// expected arrays below must use this order, not x, y, width, height.
std::array<int32_t, 4> Box(const SwfRect& r) { return {r.Xmin, r.Xmax, r.Ymin, r.Ymax}; }

// Three frames: shape 1 at depth 1; a move of depth 1 and shape 2 at depth 2 with a DoAction;
// depth 2 removed.
Bytes ThreeFrames() {
  // In the PlaceObject2 flags 0x01 is move, 0x02 a character and 0x04 a matrix. So 0x06 places
  // shape 1 and 0x05 only moves what is already at the depth. The move of 400 twips is 20 pixels.
  return SwfBuilder()
      .Raw(Shape(1))
      .Raw(Shape(2))
      .Raw(PlaceObject2(0x06, 1, Cat({U16(1), Translate(0, 0)})))
      .ShowFrame()
      .Raw(PlaceObject2(0x05, 1, Translate(400, 0)))
      .Raw(PlaceObject(2, 2, Translate(0, 0), {0x04}))
      .Raw(DoAction({0x06, 0x00}))
      .ShowFrame()
      .Raw(RemoveObject2(2))
      .ShowFrame()
      .End()
      .Build();
}

TEST(DisplayList, GotoFrameStepsForwardAndReplaysBackward) {
  Scoped<SwfMovie> f;
  ImportBytes(*f, ThreeFrames());
  FrameList& m = *f->Frames;
  LayerList& layers = *m.LayerList();
  // GotoFrame returns the frame it reached, which matters when the request is out of range.
  EXPECT_EQ(m.GotoFrame(2), 2);
  ASSERT_EQ(layers.Count(), 2);
  EXPECT_EQ(layers.LayerAt(1)->Matrix.TranslateX, 400);
  EXPECT_EQ(layers.LayerAt(1)->PlacedBy, m.FrameAt(1)->TagAt(1));  // a move keeps the placing tag
  // Placed by a PlaceObject, which has no flags field, yet the layer carries the PlaceObject2
  // equivalent: character 0x02, matrix 0x04 and colour transform 0x08.
  EXPECT_EQ(layers.LayerAt(2)->Flags, 0x0E);
  EXPECT_EQ(layers.FrameActions.size(), 1);
  EXPECT_EQ(m.GotoFrame(3), 3);
  EXPECT_EQ(layers.Count(), 1);
  // FrameActions holds the actions of the current frame only, so those of frame 2 are gone here.
  EXPECT_EQ(layers.FrameActions.size(), 0);
  EXPECT_EQ(m.GotoFrame(1), 1);
  // Going back must undo the move made in frame 2, so the position is again the one from frame 1.
  EXPECT_EQ(layers.LayerAt(1)->Matrix.TranslateX, 0);
  // Requests outside the movie are clamped to the first or last frame: 0 gives 1 and 99 gives 3.
  EXPECT_EQ(m.GotoFrame(0), 1);
  EXPECT_EQ(m.GotoFrame(99), 3);
}

TEST(DisplayList, ARemoveObjectWithAnUnknownKeyRemovesTheFirstLayerAtItsDepth) {
  // Two shapes share depth 5, and the removal names character 9, which neither layer has. Shape 1,
  // placed first, is the one to go.
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(1))
                          .Raw(Shape(2))
                          .Raw(PlaceObject(1, 5))
                          .Raw(PlaceObject(2, 5))
                          .Raw(TagBytes(5, Cat({U16(9), U16(5)})))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  f->Frames->GotoFrame(1);
  ASSERT_EQ(f->Frames->LayerList()->Count(), 1);
  // LayerAt takes a position counted from 1, not a depth: the remaining layer is at depth 5.
  EXPECT_EQ(f->Frames->LayerList()->LayerAt(1)->ChrID, 2);
}

TEST(DisplayList, LayersAsPlaceObject2AndTheirTexts) {
  Scoped<SwfMovie> f;
  ImportBytes(*f, ThreeFrames());
  f->Frames->GotoFrame(2);
  Layer* placed = f->Frames->LayerList()->LayerAt(2);  // by PlaceObject with a colour transform
  StreamPtr s;
  // The export below is expected to put the definition of shape 2 before its placement, so the
  // dictionary must not regard that shape as written already.
  f->Dict->ResetExported();
  placed->ExportAsPo2Tag(*s, false, *f->Dict);
  EXPECT_EQ(s->Bytes(), Cat({Shape(2), PlaceObject2(0x0E, 2, Cat({U16(2), Translate(0, 0), {0x04}}))}));

  Layer mask;
  // 0x40 marks a clip depth and 0x10 a ratio. The ratio is shown as a share of the 16-bit range,
  // so 32768 reads as 50%.
  mask.Flags = 0x40 | 0x10;
  mask.Depth = 3;
  mask.Ratio = 32768;
  mask.ClipDepth = 5;
  EXPECT_EQ(mask.TransformText(), "tween%50 clip<=5");
  StreamPtr masked;
  mask.ExportAsPo2Tag(*masked, true, *f->Dict);
  // With true as the second argument the clip depth is left out: flag 0x40 and its value are
  // missing from the bytes. The layer's own Flags must stay 0x50, so the export may not clear the
  // bit in place.
  EXPECT_EQ(masked->Bytes(), PlaceObject2(0x10, 3, U16(32768)));
  EXPECT_EQ(mask.Flags, 0x50);

  Layer* moved = f->Frames->LayerList()->LayerAt(1);
  // 400 twips are 20 pixels. Both trailing spaces are part of the expected text.
  EXPECT_EQ(moved->PositionText(), "X:20 Y:0  ");
  EXPECT_EQ(moved->ColorText(), "");
  const Layer copy = *moved;
  EXPECT_EQ(copy.Matrix.TranslateX, 400);
}

TEST(DisplayList, ASpritesBoundsSpanItsFramesAndAreCached) {
  // A 1-pixel shape moved from (0, 0) to (100, 0) pixels over two frames.
  const Bytes frames = Cat({PlaceObject2(0x06, 1, Cat({U16(1), Translate(0, 0)})), {0x40, 0},
                            PlaceObject2(0x05, 1, Translate(2000, 0)), {0x40, 0}});
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(1))
                          .Raw(Sprite(2, 2, frames))
                          .Raw(TagBytes(38, Cat({U16(3), Str("ext.swf")})))
                          .Raw(PlaceObject(2, 1))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  auto* sprite = static_cast<DefineSpriteTag*>(f->Dict->ChrTag(2));
  SwfRect r;
  sprite->GetBounds(r);
  // The box is 0..20 wide in frame 1 and 2000..2020 in frame 2, and the union over both frames is
  // 0..2020.
  EXPECT_EQ(Box(r), (std::array{0, 2020, 0, 20}));
  EXPECT_TRUE(sprite->Frames->BoundsValid);
  // 7 is a value these frames cannot produce, so reading it back proves that nothing was
  // recalculated.
  sprite->Frames->Bounds.Xmax = 7;  // served from the cache from now on
  sprite->GetBounds(r);
  EXPECT_EQ(r.Xmax, 7);
  f->Dict->ChrTag(3)->GetBounds(r);
  // The same box as a default SwfRect, 11000 by 8000 twips.
  EXPECT_EQ(Box(r), (std::array{0, 11000, 0, 8000}));
  // The movie's own timeline, through its placement of the sprite.
  f->Frames->GotoFrame(1);
  // The layer list must stand on a frame that shows the sprite before its bounds are asked for. r
  // still holds 11000 from the check above, so a result of 7 also shows that GetBounds replaces
  // the old contents instead of extending them.
  f->Frames->LayerList()->GetBounds(r, *f->Dict);
  EXPECT_EQ(r.Xmax, 7);
}

}  // namespace
}  // namespace lf
