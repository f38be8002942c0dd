// The undo history's two stacks and their bounds, and a snapshot's round trip through the
// movie's own writer.
#include "ui/UndoHistory.h"

#include <gtest/gtest.h>

#include "foundation/BaseObj.h"
#include "support/SampleMovies.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

// A step told apart by its page, of the given size.
MovieSnapshot Step(int id, size_t bytes = 10) {
  MovieSnapshot s;
  // Only the length matters to the history's byte count, so the content is plain filler; these
  // steps are never loaded as movies.
  s.Bytes.assign(bytes, 0);
  s.Place.Page = id;
  return s;
}

TEST(UndoHistory, UndoAndRedoGoBackAndForthAndANewChangeForgetsRedo) {
  UndoHistory h;
  EXPECT_FALSE(h.CanUndo() || h.CanRedo());
  EXPECT_FALSE(h.Undo(Step(9)));
  h.Remember(Step(0));
  h.Remember(Step(1));
  // The argument is the present state, which goes to the redo side while the newest remembered
  // step comes back: here 2 goes in and 1 comes out.
  auto back = h.Undo(Step(2));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Place.Page, 1);
  EXPECT_EQ(h.Undo(Step(1))->Place.Page, 0);
  EXPECT_FALSE(h.CanUndo());
  // Redo now holds 2 and 1, so 1 comes back first and 2 is left for the next check.
  EXPECT_EQ(h.Redo(Step(0))->Place.Page, 1);
  EXPECT_TRUE(h.CanRedo());
  h.Remember(Step(5));
  EXPECT_FALSE(h.CanRedo()) << "a new change forgets what was undone";
  EXPECT_EQ(h.Steps(), 2u);
  // Steps 0 and 5 remain, at the default 10 bytes each.
  EXPECT_EQ(h.Bytes(), 20u);
  h.Clear();
  EXPECT_EQ(h.Steps(), 0u);
  EXPECT_EQ(h.Bytes(), 0u);
}

TEST(UndoHistory, TheOldestStepsGoFirstAndTheLastOfEachSideStays) {
  struct Case {
    const char* what;
    size_t maxSteps, maxBytes, stepBytes;
    size_t steps;  // what is left of 10 changes
  };
  // With 35 bytes allowed, three steps take 30 and a fourth would make 40; in the last case one
  // step of 10 stays although the limit is 5.
  for (const Case& c : {Case{"by steps", 4, 1000, 10, 4}, Case{"by bytes", 100, 35, 10, 3},
                        Case{"a step larger than all", 100, 5, 10, 1}}) {
    UndoHistory h(c.maxSteps, c.maxBytes);
    for (int i = 0; i < 10; ++i) h.Remember(Step(i, c.stepBytes));
    EXPECT_EQ(h.Steps(), c.steps) << c.what;
    EXPECT_EQ(h.Bytes(), c.steps * c.stepBytes) << c.what;
    EXPECT_EQ(h.Undo(Step(10, c.stepBytes))->Place.Page, 9) << c.what << ": the last change can be undone";
    // Steps counts both sides, and each may keep its last step whatever the limits, hence the
    // floor of 2.
    EXPECT_LE(h.Steps(), std::max<size_t>(c.steps, 2)) << c.what;
  }
}

TEST(UndoHistory, ASnapshotLoadsTheMovieAsItsWriterSavedIt) {
  const test::Bytes sample = test::SampleMovie();
  Owned<SwfMovie> movie = MakeOwned<SwfMovie>();
  movie->LoadFromBytes(sample.data(), sample.size(), "sample");
  // Set to differ from the uncompressed form, so the checks can tell the snapshot's bytes from the
  // remembered setting.
  movie->Compression = Compression::Zlib;
  const MovieSnapshot s = SnapshotOf(*movie);
  EXPECT_EQ(s.Bytes.at(0), 'F') << "kept uncompressed";
  EXPECT_EQ(s.Compressed, Compression::Zlib);
  // Taking a snapshot must leave the movie's own setting as it was.
  EXPECT_EQ(movie->Compression, Compression::Zlib);
  Owned<SwfMovie> again = MakeOwned<SwfMovie>();
  LoadSnapshot(*again, s);
  EXPECT_EQ(again->Compression, Compression::Zlib) << "a save writes what the movie's file was";
  EXPECT_EQ(SnapshotOf(*again).Bytes, s.Bytes);
}

}  // namespace
}  // namespace lf
