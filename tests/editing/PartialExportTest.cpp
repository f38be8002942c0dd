// Partial movies: each is a valid movie of its own with the frames and stage the preview needs.
#include "editing/SaveTagSwf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "actions/ActScript.h"
#include "chartags/MorphTags.h"
#include "chartags/ShapeTags.h"
#include "editing/AddReplaceSym.h"
#include "editing/CharacterReferences.h"
#include "editing/SaveFrameSwf.h"
#include "editing/UrlCalls.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "platform/Prompter.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/Streams.h"
#include "support/TestSupport.h"
#include "swfstream/SwfRect.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"

namespace lf {
namespace {

using namespace test;

// Builds the partial movie of the symbol with the ID, writes it and reads it back.
struct Partial {
  Scoped<SwfMovie> source, built, back;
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
    const SwfRect& stage = p.back->Dict->Header.FrameSize;
    EXPECT_EQ((std::array{stage.Xmin, stage.Xmax, stage.Ymin, stage.Ymax}), (std::array{0, 40, 0, 60}));
  }
}

TEST(PartialExport, AMorphPlaysInSixteenFrames) {
  Scoped<DefineMorphShapeTag> morph;
  morph->SetChrID(3);
  StreamPtr s;
  morph->ExportTo(*s);
  Partial p(SwfBuilder().Raw(s->Bytes()).Raw(ExportAssets(3, "m")).ShowFrame().End().Build(), 3);
  ASSERT_EQ(p.back->Frames->Count(), 16);
  for (int32_t f = 1; f <= 16; ++f) {
    auto* place = static_cast<PlaceObject2Tag*>(p.back->Frames->FrameAt(f)->TagAt(1));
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
  EXPECT_EQ(p.back->Frames->Count(), 3);
  EXPECT_EQ(p.back->Dict->Header.FrameRate, 0x0200);
  EXPECT_EQ(p.back->Dict->BackgroundColorText(), "FFFFFF");
  EXPECT_EQ(p.back->Dict->ChrTagCount(), 3);
  EXPECT_EQ(p.back->Frames->FrameAt(2)->TagAt(1)->TagID, 28);  // RemoveObject2 of the glyph before
}

TEST(PartialExport, ActionsAreStoppedUnlessKeptAndTheFlagIsRestored) {
  const Bytes sprite = Sprite(2, 1, Cat({DoAction({0x06, 0x00}), {0x40, 0}}));
  Partial stripped(SwfBuilder().Raw(sprite).Raw(ExportAssets(2, "s")).ShowFrame().End().Build(), 2);
  EXPECT_FALSE(StripActions::Active());
  auto* action = stripped.back->Frames->FrameAt(1)->TagAt(1);
  StreamPtr written;
  action->ExportBodyTo(*written);
  EXPECT_EQ(written->Bytes(), (Bytes{0x07, 0x00}));
  Partial kept(SwfBuilder().Raw(sprite).Raw(ExportAssets(2, "s")).ShowFrame().End().Build(), 2, false);
  StreamPtr again;
  kept.back->Frames->FrameAt(1)->TagAt(1)->ExportBodyTo(*again);
  EXPECT_EQ(again->Bytes(), (Bytes{0x06, 0x00}));
}

TEST(PartialExport, ASymbolInAMovieWithCollidingIDs) {
  // Adding the same shape twice gives two independent copies with the lowest free IDs.
  Scoped<SwfMovie> target, source;
  ImportBytes(*target, SwfBuilder().Raw(Shape(1)).Raw(Shape(2)).Raw(PlaceObject(1, 1)).Raw(PlaceObject(2, 2)).ShowFrame().End().Build());
  ImportBytes(*source, SwfBuilder().Raw(Shape(1)).Raw(PlaceObject(1, 1)).ShowFrame().End().Build());
  Tag* shape = source->Dict->ChrTag(1);
  const Tag* first = AddSymbolFrom(*source, *shape, *target);
  EXPECT_EQ(first, target->Dict->ChrTag(3));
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
  Scoped<SwfMovie> back;
  ImportBytes(*back, saved);
  EXPECT_EQ(back->Dict->ChrTagCount(), 2);  // the two added copies are not placed, so not written

  // What is added is the symbol's copy, whatever it needed to bring along.
  Scoped<SwfMovie> clips;
  ImportBytes(*clips, SwfBuilder().Raw(Shape(1)).Raw(Sprite(2, 1, Cat({PlaceObject(1, 1), {0x40, 0}}))).ShowFrame().End().Build());
  const Tag* clip = AddSymbolFrom(*clips, *clips->Dict->ChrTags->FirstWithID(2), *target);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->TagID, 39);
  EXPECT_EQ(target->Dict->ChrTagCount(), 6);
}

// Clips that place clips: the main timeline's second frame places sprite 6, which places sprite 5,
// which places a shape (2) filled with a bitmap (1), a text (4) and an edit text (7) in a font (3).
// The characters are defined in that second frame, after the placements' own order.
Bytes NestedClips() {
  const Bytes bitmap = Lossless(1);
  const Bytes shape = TagBytes(2, Cat({U16(2), {0x00}, {1, 0x41}, U16(1), {0x00}, {0}, {0x10}, {0x00}}));
  const Bytes font = TagBytes(10, Cat({U16(3), U16(2), {0x10, 0x00}}));
  const Bytes text = TagBytes(11, Cat({U16(4), {0x00}, {0x00}, {1, 1}, {0x88}, U16(3), U16(240), {1}, {0x00}, {0x00}}));
  const Bytes edit = TagBytes(37, Cat({U16(7), {0x00}, {0x01, 0x00}, U16(3), U16(240), Str("v")}));
  auto place = [](uint16_t id, uint16_t depth) { return PlaceObject2(0x02, depth, U16(id)); };
  const Bytes inner = Sprite(5, 1, Cat({place(2, 1), place(4, 2), place(7, 3), {0x40, 0}}));
  const Bytes outer = Sprite(6, 1, Cat({place(5, 1), {0x40, 0}}));
  return SwfBuilder(5)
      .Tag(9, {0xFF, 0xFF, 0xFF})
      .ShowFrame()
      .Raw(bitmap).Raw(shape).Raw(font).Raw(text).Raw(edit).Raw(inner).Raw(outer)
      .Raw(place(6, 1))
      .ShowFrame()
      .End()
      .Build();
}

// The characters a movie's bytes define, read by the model.
std::set<int> DefinedIDs(const Bytes& movie) {
  Scoped<SwfMovie> back;
  ImportBytes(*back, movie);
  std::set<int> ids;
  for (int32_t i = 1; i <= back->Dict->ChrTagCount(); ++i) ids.insert(back->Dict->ChrTag(i)->ChrID());
  return ids;
}

class PartialMovies : public TempDir {
 protected:
  // Every entry of the library and of the timelines, frames and layers, each written as the
  // command line and the preview write it: (what, the file's bytes).
  std::vector<std::pair<std::string, Bytes>> WriteEveryPart(SwfMovie& movie) {
    std::vector<std::pair<std::string, Bytes>> parts;
    int n = 0;
    auto write = [&](const std::string& what, auto save) {
      const std::string file = Path("p" + std::to_string(++n) + ".swf");
      try {
        save(file);
      } catch (const IncompletePartialMovie& e) {
        ADD_FAILURE() << what << ": " << e.what();
      }
      parts.emplace_back(what, std::filesystem::exists(file) ? ReadFile(file) : Bytes());
    };
    for (int32_t i = 1; i <= movie.Dict->ChrTagCount(); ++i) {
      Tag* tag = movie.Dict->ChrTag(i);
      write("symbol " + std::to_string(tag->ChrID()), [&](const std::string& f) { SaveTagSwf(tag, f, true, true); });
    }
    const std::vector<TimelineItem> timelines = TimelineItems(&movie);
    for (size_t t = 0; t < timelines.size(); ++t) {
      const std::vector<FrameItem> frames = FrameItems(&timelines[t]);
      for (size_t f = 0; f < frames.size(); ++f) {
        const FrameItem* frame = &frames[f];
        const std::string where = std::to_string(t + 1) + "." + std::to_string(f + 1);
        write("frame " + where, [&](const std::string& file) { SavePreviewSwf(frame, file, true); });
        const std::vector<LayerItem> layers = LayerItems(frame);
        for (size_t l = 0; l < layers.size(); ++l)
          write("layer " + where + "." + std::to_string(l + 1),
                [&](const std::string& file) { SavePreviewSwf(&layers[l], file, true); });
      }
    }
    return parts;
  }
};

TEST_F(PartialMovies, HoldEveryCharacterThatAClipReachesBeforeItIsPlaced) {
  Scoped<SwfMovie> source;
  ImportBytes(*source, NestedClips());
  ASSERT_EQ(ErrorCount(), 0) << LastLogLine();
  const auto parts = WriteEveryPart(*source);
  EXPECT_EQ(parts.size(), 7u + 4u + 5u);  // 7 symbols; 2 + 1 + 1 frames; 0 + 1 + 3 + 1 layers
  for (const auto& [what, bytes] : parts) {
    ASSERT_FALSE(bytes.empty()) << what;
    const CharacterCheck check = CheckCharacterReferences(bytes);
    EXPECT_EQ(check.notAMovie, "") << what;
    EXPECT_TRUE(check.unreadable.empty()) << what;
    for (const MissingCharacter& m : check.missing) ADD_FAILURE() << what << ": " << MissingCharacterText(m);
  }
  EXPECT_EQ(ErrorCount(), 0) << LastLogLine();
  // What each clip reaches, and no more.
  const std::map<std::string, std::set<int>> reaches = {
      {"symbol 6", {1, 2, 3, 4, 5, 7}}, {"symbol 5", {1, 2, 3, 4, 7}}, {"symbol 4", {3, 4}},
      {"symbol 2", {1, 2}},             {"frame 1.2", {1, 2, 3, 4, 5, 6, 7}}, {"layer 1.2.1", {1, 2, 3, 4, 5, 6, 7}}};
  for (const auto& [what, bytes] : parts) {
    if (reaches.contains(what)) {
      EXPECT_EQ(DefinedIDs(bytes), reaches.at(what)) << what;
    }
  }
}

TEST_F(PartialMovies, AreNotWrittenWhenTheMovieLacksACharacterTheyPlace) {
  // Sprite 12 places character 5, which the movie does not have.
  Scoped<SwfMovie> source;
  ImportBytes(*source, SwfBuilder(5)
                           .Raw(Sprite(12, 1, Cat({PlaceObject2(0x02, 1, U16(5)), {0x40, 0}})))
                           .Raw(PlaceObject2(0x02, 1, U16(12)))
                           .ShowFrame()
                           .End()
                           .Build());
  const struct {
    std::string what, text;
    std::function<void(const std::string&)> save;
  } cases[] = {
      {"the frame", "character 5, placed by sprite 12, is not in the movie",
       [&](const std::string& f) { SaveFrameSwf(source->Frames->FrameAt(1), source.p, f, true, false); }},
      {"the sprite", "character 5, placed by the main timeline, is not in the movie",
       [&](const std::string& f) { SaveTagSwf(source->Dict->ChrTag(1), f, true, true); }},
  };
  for (const auto& c : cases) {
    ResetErrors();
    const std::string file = Path("part.swf");
    try {
      c.save(file);
      ADD_FAILURE() << c.what << " was written";
    } catch (const IncompletePartialMovie& e) {
      EXPECT_EQ(std::string(e.what()), file + ": " + c.text) << c.what;
      ASSERT_EQ(e.Missing.size(), 1u) << c.what;
      EXPECT_EQ(e.Missing[0].id, 5) << c.what;
    }
    EXPECT_EQ(LastLogLine(), file + ": " + c.text + ". [Critical Error]") << c.what;
    EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
  }
}

// Every sprite, and every frame of every timeline, of the real movies of versions 1 to 8
// (../shared/corpus) as the partial movie the command line and the preview write: none lacks a
// character it places, shows or draws with.
TEST_F(PartialMovies, OfRealMoviesHoldWhatTheyReach) {
  std::vector<std::filesystem::path> movies;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(LINKFORGE_CORPUS_DIR, ec))
    if (e.path().extension() == ".swf") movies.push_back(e.path());
  std::sort(movies.begin(), movies.end());
  if (movies.empty()) GTEST_SKIP() << "needs the real movies in " << LINKFORGE_CORPUS_DIR;
  FixedPrompter yesToAll(Answer::YesToAll);
  SetPrompter(&yesToAll);
  const std::string file = Path("part.swf");
  int written = 0;
  for (const auto& path : movies) {
    const Bytes bytes = ReadFile(path.string());
    if (bytes.size() < 8 || bytes[3] > 8) continue;
    const std::string name = path.filename().string();
    Scoped<SwfMovie> movie;
    movie->LoadFromBytes(bytes.data(), bytes.size(), name);
    auto write = [&](const std::string& what, const std::function<void()>& save) {
      try {
        save();
        ++written;
      } catch (const IncompletePartialMovie& e) {
        ADD_FAILURE() << name << " " << what << ": " << e.what();
      }
    };
    for (int32_t i = 1; i <= movie->Dict->ChrTagCount(); ++i) {
      Tag* tag = movie->Dict->ChrTag(i);
      if (tag->TagID == TagID_DefineSprite)
        write("sprite " + std::to_string(tag->ChrID()), [&] { SaveTagSwf(tag, file, true, true); });
    }
    const std::vector<TimelineItem> timelines = TimelineItems(movie.p);
    for (size_t t = 0; t < timelines.size(); ++t) {
      const std::vector<FrameItem> frames = FrameItems(&timelines[t]);
      for (size_t f = 0; f < frames.size(); ++f)
        write("frame " + std::to_string(t + 1) + "." + std::to_string(f + 1), [&] { SavePreviewSwf(&frames[f], file, true); });
    }
    ResetErrors();
  }
  EXPECT_GT(written, 2500);  // 632 sprites and 2026 frames when this was written
}

}  // namespace
}  // namespace lf
