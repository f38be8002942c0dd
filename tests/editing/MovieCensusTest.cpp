// The tag census that checks a saved movie: entries, their words, and what a reload lacks.
#include "editing/MovieCensus.h"

#include <gtest/gtest.h>

#include "support/SampleMovies.h"
#include "support/Streams.h"
#include "support/SwfBuilder.h"
#include "support/TestSupport.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

CensusEntry FrameTag(uint16_t code, int32_t frame, int32_t sprite = -1) {
  CensusEntry e;
  e.code = code;
  e.frame = frame;
  e.sprite = sprite;
  e.spriteCode = sprite == -1 ? 0 : 39;
  return e;
}

CensusEntry DictTag(uint16_t code, int32_t id = -1) {
  CensusEntry e;
  e.code = code;
  e.id = id;
  return e;
}

TEST(MovieCensus, WordsOfEachKindOfEntry) {
  const std::pair<CensusEntry, const char*> cases[] = {
      {FrameTag(12, 2), "frame 2: DoAction"},
      {FrameTag(26, 1, 3), "DefineSprite 3 frame 1: PlaceObject2"},
      {DictTag(2, 5), "DefineShape 5"},
      {DictTag(2, 65535), "DefineShape 65535"},
      {DictTag(69), "FileAttributes"},
      {FrameTag(200, 1), "frame 1: Unknown200"},
  };
  for (const auto& [entry, text] : cases) EXPECT_EQ(CensusText(entry), text);
}

TEST(MovieCensus, WhatTheReloadLacksCountsEachEntryAsOftenAsItOccurs) {
  const Census before = {FrameTag(28, 1), FrameTag(28, 1), DictTag(2, 5), FrameTag(12, 1, 3), FrameTag(28, 1),
                         DictTag(69)};
  // In another order, one removal and the sprite's script short, and a tag before did not have.
  const Census after = {DictTag(69), FrameTag(28, 1), DictTag(2, 5), FrameTag(28, 1), FrameTag(12, 2)};
  EXPECT_EQ(MissingFrom(before, after), (std::vector<std::string>{"DefineSprite 3 frame 1: DoAction", "frame 1: RemoveObject2"}));
  EXPECT_TRUE(MissingFrom(after, after).empty());
  EXPECT_EQ(MissingFrom(before, {}).size(), before.size());
}

using CheckedSave = test::TempDir;

// A caller done with the movie lets the save empty it before the read-back: the same file is
// written and checked, and the movie can be loaded again.
TEST_F(CheckedSave, EmptyingTheMovieWritesAndChecksTheSameFile) {
  const std::string in = Path("in.swf"), kept = Path("kept.swf"), emptied = Path("emptied.swf");
  test::WriteFile(in, test::SampleMovie());
  test::Scoped<SwfMovie> movie;
  movie->LoadFromFile(in);
  const int32_t characters = movie->Dict->ChrTagCount();
  ASSERT_GT(characters, 0);

  EXPECT_EQ(SaveChecked(*movie, kept, true), "");
  EXPECT_EQ(movie->Dict->ChrTagCount(), characters);
  EXPECT_EQ(SaveChecked(*movie, emptied, true, AfterSave::EmptyMovie), "");
  EXPECT_EQ(test::ReadFile(emptied), test::ReadFile(kept));
  EXPECT_EQ(movie->Dict->ChrTagCount(), 0);
  EXPECT_EQ(movie->Frames->Count(), 0);

  movie->LoadFromFile(emptied);
  EXPECT_EQ(movie->Dict->ChrTagCount(), characters);
}

}  // namespace
}  // namespace lf
