// Placement tags and clip actions, sprites, and the order in which characters are written.
#include <gtest/gtest.h>

#include "chartags/ButtonTags.h"
#include "foundation/WordList.h"
#include "movie/ControlTags.h"
#include "movie/Dict.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "timeline/ClipActions.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

using namespace test;

// The tags after the header of a movie with the default stage.
Bytes Body(const Bytes& movie) { return Bytes(movie.begin() + 21, movie.end()); }

// The match is on the whole line, severity suffix included, so a caller has to pass text such as
// "... [Warning]" exactly as it is logged. The log is held in a local so that begin and end come
// from the same container.
bool Logged(const std::string& line) {
  const auto log = ErrorLog();
  return std::find(log.begin(), log.end(), line) != log.end();
}

// Covers the forms a placement can take and compares the whole movie, header included, where the
// later tests compare only the tags after it. The clean error count shows that none of these forms
// is met with a warning.
TEST(Placement, TagsWriteBackWhatTheyRead) {
  // The fields already agree with the records: 0x0005 is 0x0001 | 0x0004, and the sizes 1 and 2
  // are the lengths of the scripts that follow. The last zero word ends the list. Recomputing such
  // a list therefore gives the same bytes, so the round trip can be exact.
  const Bytes clipActions = Cat({U16(0), U16(0x0005), U16(0x0001), U32(1), {0x00}, U16(0x0004), U32(2), {0x07, 0x00},
                                 U16(0)});
  // Each flag byte must match the fields after it, in their fixed order. For example 0x82 is 0x80
  // for clip actions plus 0x02 for a character ID, and the same 0x02 appears in 0x06 and 0x22.
  const Bytes frames = Cat({
      Shape(1),
      PlaceObject(1, 1),                                                       // no colour transform
      PlaceObject(1, 2, Translate(40, -20), {0x04}),                           // with one
      PlaceObject2(0x06, 3, Cat({U16(1), Translate(0, 0)})),                   // character and matrix
      PlaceObject2(0x01 | 0x04, 3, Translate(20, 20)),                         // a move
      PlaceObject2(0x22 | 0x40, 4, Cat({U16(1), Str("mask"), U16(9)})),       // name, then clip depth
      PlaceObject2(0x82, 5, Cat({U16(1), clipActions})),                       // clip actions
      TagBytes(5, Cat({U16(1), U16(1)})),                                      // RemoveObject
      RemoveObject2(2),
  });
  const Bytes movie = SwfBuilder().Raw(frames).ShowFrame().End().Build();
  EXPECT_EQ(RoundTrip(movie), movie);
  EXPECT_EQ(ErrorCount(), 0);
}

// The test exports twice from one imported movie: first untouched, when the inconsistent bytes
// come back as they were, then after a field was changed, when flags, sizes and the missing End
// are all worked out again.
TEST(Placement, ClipActionsRecomputeTheirFlagsAndSizes) {
  // AllEventFlags says 0x0003 but the records have 0x0001 and 0x0004; the second record's size
  // field is 0 and its script has no End.
  const Bytes read = Cat({U16(0), U16(0x0003), U16(0x0001), U32(99), {0x06, 0x00}, U16(0x0004), U32(0), U16(0)});
  const Bytes movie = SwfBuilder().Raw(Shape(1)).Raw(PlaceObject2(0x82, 1, Cat({U16(1), read}))).ShowFrame().End().Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_TRUE(Logged("ClipActLst.ImportFrom:or'd flags changed. [Warning]"));
  // Unchanged, the damaged placement is written as it was read; changed, it is written anew.
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  // Frames are counted from 1 here. The cast is unchecked and holds only because the movie was
  // built with a PlaceObject2 at this place. Depth stands for any change that makes the export
  // work from the fields.
  static_cast<PlaceObject2Tag*>(f->Frames->FrameAt(1)->TagAt(1))->Depth = 2;
  // What the rewrite makes of the damaged list: 0x0003 becomes 0x0001 | 0x0004 = 0x0005, the size
  // 99 becomes 2 for the two bytes present, and the empty script gains its End byte, so its size
  // goes from 0 to 1.
  const Bytes written = Cat({U16(0), U16(0x0005), U16(0x0001), U32(2), {0x06, 0x00}, U16(0x0004), U32(1), {0x00}, U16(0)});
  // The trailing bytes 0x40, 0 are ShowFrame and 0, 0 are End, both tags without a body.
  EXPECT_EQ(Body(ExportBytes(*f)), Cat({Shape(1), PlaceObject2(0x82, 2, Cat({U16(1), written})), {0x40, 0, 0, 0}}));
}

// Would fail if the export wrote definitions at their first use (1 before 2), left out the unused
// shape 3, or moved the export name away from its place after the shapes.
TEST(Placement, CharactersAndExportNamesStayWhereTheyWereReadUsedOrNot) {
  // Defined in reverse order of use; shape 3 is never used.
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(2))
                          .Raw(Shape(1))
                          .Raw(Shape(3))
                          .Raw(ExportAssets(1, "one"))
                          .Raw(PlaceObject(1, 1))
                          .ShowFrame()
                          .Raw(PlaceObject(2, 2))
                          .Raw(PlaceObject(1, 3))
                          .ShowFrame()
                          .End()
                          .Build();
  EXPECT_EQ(Body(RoundTrip(movie)), Body(movie));
}

TEST(Placement, ASpriteThatPlacesACharacterDefinedAfterItKeepsItsPlace) {
  // Both frames place character 5, which at this point of the file has no definition yet.
  const Bytes spriteFrames = Cat({PlaceObject(5, 1), {0x40, 0}, PlaceObject(5, 2), {0x40, 0}});
  // Sprite 7 comes before shape 5 and sprite 8 after it, so the export has to keep a forward and a
  // backward reference apart. Moving shape 5 ahead of its first user would change the bytes.
  const Bytes movie = SwfBuilder()
                          .Raw(Sprite(7, 2, spriteFrames))
                          .Raw(Shape(5))
                          .Raw(Sprite(8, 1, Cat({PlaceObject(5, 1), {0x40, 0}})))
                          .Raw(PlaceObject(7, 1))
                          .Raw(PlaceObject(8, 2))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  EXPECT_EQ(ErrorCount(), 0);
}

// Three cases of a sprite whose header and body disagree or are minimal: a count that is too high,
// no frames at all, and a body that stops without End.
TEST(Placement, SpritesCountTheirFramesAndKeepToTheirBodies) {
  // Declares 3 frames, holds 2; a second sprite has no frames.
  const Bytes movie = SwfBuilder()
                          .Raw(Sprite(1, 3, Cat({{0x40, 0}, {0x40, 0}})))
                          .Raw(Sprite(2, 0, {}))
                          .Raw(PlaceObject(1, 1))
                          .Raw(PlaceObject(2, 2))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_TRUE(Logged("Movie.ImportFrom:Frame count changed. [Warning]"));
  // The declared count is kept and no ShowFrame is added.
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  // Changed, the sprite is written anew with the count it declared.
  auto* label = NewObj<FrameLabelTag>(nullptr);
  // The first frame of the sprite was empty, so the label ends up directly before that frame's
  // ShowFrame in the expected bytes.
  label->Label = "x";
  static_cast<DefineSpriteTag*>(f->Dict->ChrTag(1))->Frames->FrameAt(1)->AddObj(label);
  // The count stays 3 over two ShowFrame tags even though the sprite is written from its parts.
  // Sprite 2 was not touched and keeps its count of 0.
  EXPECT_EQ(Body(ExportBytes(*f)), Cat({Sprite(1, 3, Cat({TagBytes(43, Str("x")), {0x40, 0}, {0x40, 0}})),
                                        Sprite(2, 0, {}), PlaceObject(1, 1), PlaceObject(2, 2), {0x40, 0, 0, 0}}));

  // A sprite without its End tag does not swallow the tags after it.
  ResetErrors();
  // The answer has to be queued before the import, which may ask about the damage.
  Prompts().script = {Answer::YesToAll};
  // The body holds ID 3, a count of 1 and one ShowFrame, and then the tag's length runs out with
  // no End.
  const Bytes broken = SwfBuilder()
                           .Raw(TagBytes(39, Cat({U16(3), U16(1), {0x40, 0}})))
                           .Raw(PlaceObject(3, 1))
                           .Raw(TagBytes(43, Str("after")))
                           .ShowFrame()
                           .End()
                           .Build();
  Scoped<SwfMovie> g;
  ImportBytes(*g, broken);
  // The placement and the label belong to the main timeline. Had the sprite been read past its own
  // length, they would have landed in its frames and this count would be lower.
  EXPECT_EQ(g->Frames->FrameAt(1)->Count(), 2);
  EXPECT_EQ(g->Dict->ChrTagCount(), 1);
}

// A reference follows its character while that character is in the dictionary. Once it is gone,
// the export falls back to the ID that was read from the file.
TEST(Placement, RenumberingIsFollowedAndADeletedCharacterFallsBack) {
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(1))
                          .Raw(Sprite(2, 1, Cat({PlaceObject(1, 1), {0x40, 0}})))
                          .Raw(PlaceObject2(0x06, 1, Cat({U16(2), Translate(0, 0)})))
                          .Raw(PlaceObject(1, 2))
                          .Raw(TagBytes(5, Cat({U16(1), U16(2)})))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  // New IDs are taken by position: the first entry goes to the first character (1 becomes 100),
  // the second to the next (2 becomes 200).
  Scoped<WordList> ids;
  ids->AddItem(100);
  ids->AddItem(200);
  f->Dict->RenumberIDs(*ids);
  // The new IDs must show up in the definitions and in each kind of reference: placements in the
  // main timeline and in the sprite, and the RemoveObject tag.
  const Bytes renumbered = Cat({Shape(100), Sprite(200, 1, Cat({PlaceObject(100, 1), {0x40, 0}})),
                                PlaceObject2(0x06, 1, Cat({U16(200), Translate(0, 0)})), PlaceObject(100, 2),
                                TagBytes(5, Cat({U16(100), U16(2)})), {0x40, 0, 0, 0}});
  EXPECT_EQ(Body(ExportBytes(*f)), renumbered);
  EXPECT_EQ(ErrorCount(), 0);

  // ChrTag takes a position counted from 1, not an ID: the shape's ID is 100 by now.
  f->Dict->RemoveTag(f->Dict->ChrTag(1));  // the shape
  // The export itself writes the warnings, so it has to run before the log is searched.
  const Bytes written = Body(ExportBytes(*f));
  EXPECT_TRUE(Logged("PlaceObjectTag.ExportBodyTo:recovering ChrID. [Warning]"));
  EXPECT_TRUE(Logged("RemoveObjectTag.ExportBodyTo:recovering ChrID. [Warning]"));
  EXPECT_TRUE(Logged("Dict.ExportVirtualTagTo: tag not in dictionary. [Warning]"));
  // References to the removed shape go back to 1, not to 100, while those to the sprite keep 200
  // because it is still in the dictionary. The shape's own definition is simply absent.
  EXPECT_EQ(written, Cat({Sprite(200, 1, Cat({PlaceObject(1, 1), {0x40, 0}})),
                          PlaceObject2(0x06, 1, Cat({U16(200), Translate(0, 0)})), PlaceObject(1, 2),
                          TagBytes(5, Cat({U16(1), U16(2)})), {0x40, 0, 0, 0}}));
}

}  // namespace
}  // namespace lf
