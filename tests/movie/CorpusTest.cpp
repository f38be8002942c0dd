// Real movies made by other tools (../shared/corpus): none may crash or hang the reader, and
// every movie of versions 1 to 5 must write back to bytes that write back to themselves.
#include <gtest/gtest.h>

#include <filesystem>

#include "actions/ActScript.h"
#include "actions/ActionTags.h"
#include "foundation/ErrorManager.h"
#include "movie/Tag.h"
#include "support/Movies.h"
#include "support/RoundTripCheck.h"
#include "support/TestSupport.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Prompts;
using test::Scoped;

std::vector<fs::path> CorpusMovies() {
  std::vector<fs::path> movies;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(LINKFORGE_CORPUS_DIR, ec))
    if (e.path().extension() == ".swf") movies.push_back(e.path());
  std::sort(movies.begin(), movies.end());
  return movies;
}

// The bodies of the main timeline's DoAction tags, read straight from an uncompressed file.
std::vector<Bytes> RawDoActionBodies(const Bytes& file) {
  std::vector<Bytes> bodies;
  for (const test::RawTag& tag : test::RawTags(file))
    if (tag.code == 12) bodies.push_back(tag.body);
  return bodies;
}

std::vector<Bytes> ModelDoActionBodies(SwfMovie& flash) {
  std::vector<Bytes> bodies;
  for (int32_t f = 1; f <= flash.Frames->Count(); ++f) {
    Frame& frame = *flash.Frames->FrameAt(f);
    for (int32_t t = 1; t <= frame.Count(); ++t) {
      if (auto* tag = dynamic_cast<DoActionTag*>(frame.TagAt(t))) {
        test::StreamPtr s;
        tag->Script()->ExportTo(*s);
        bodies.push_back(s->Bytes());
      }
    }
  }
  return bodies;
}

TEST(Corpus, ActionScriptsOfOldMoviesWriteBackByteForByte) {
  const auto movies = CorpusMovies();
  if (movies.empty()) GTEST_SKIP() << "needs the real movies in " << LINKFORGE_CORPUS_DIR;
  int scripts = 0;
  for (const fs::path& path : movies) {
    const Bytes file = test::ReadFile(path.string());
    if (file.size() < 21 || file[0] != 'F' || file[3] > 5) continue;
    SCOPED_TRACE(path.filename().string());
    ResetErrors();
    Prompts().script = {Answer::YesToAll};
    Scoped<SwfMovie> flash;
    flash->LoadFromFile(path.string());
    const auto raw = RawDoActionBodies(file);
    const auto model = ModelDoActionBodies(*flash);
    ASSERT_EQ(raw.size(), model.size());
    // An empty body is a script without its End action, which is written with one.
    for (size_t i = 0; i < raw.size(); ++i)
      EXPECT_EQ(model[i], raw[i].empty() ? Bytes{0} : raw[i]) << "script " << i + 1;
    scripts += static_cast<int>(raw.size());
  }
  EXPECT_GT(scripts, 50);
}

// Load, save, load again: the same frames, tags and characters; save again: the same bytes; and
// every tag of the original file is in the saved one.
TEST(Corpus, EveryMovieComesThroughTheRoundTripWhole) {
  const auto movies = CorpusMovies();
  if (movies.empty()) GTEST_SKIP() << "needs the real movies in " << LINKFORGE_CORPUS_DIR;
  int whole = 0, later = 0, laterInHeaders = 0;
  for (const fs::path& path : movies) {
    SCOPED_TRACE(path.filename().string());
    const Bytes file = test::ReadFile(path.string());
    const test::RoundTripReport r = test::CheckRoundTrip(file);
    EXPECT_TRUE(r.Whole()) << r.Problems();
    whole += r.Whole();
    later += r.version > 5;
    // The version byte stands before any compression, so the header tells it independently.
    laterInHeaders += file.size() > 3 && file[3] > 5;
  }
  // The counts follow what the folder holds: every movie, and the version each header states.
  EXPECT_EQ(whole, static_cast<int>(movies.size()));
  EXPECT_EQ(later, laterInHeaders);
}

}  // namespace
}  // namespace lf
