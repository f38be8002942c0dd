// Real movies made by other tools (../shared/corpus): none may crash or hang the reader, and
// every movie of versions 1 to 5 must write back to bytes that write back to themselves.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/ErrorManager.h"
#include "movie/Flash.h"
#include "support/Movies.h"
#include "support/TestSupport.h"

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

TEST(Corpus, EveryMovieLoadsAndTheOldOnesWriteBackStably) {
  const auto movies = CorpusMovies();
  if (movies.empty()) GTEST_SKIP() << "needs the real movies in " << LINKFORGE_CORPUS_DIR;
  int stable = 0;
  for (const fs::path& path : movies) {
    SCOPED_TRACE(path.filename().string());
    ResetErrors();
    Prompts().script = {Answer::YesToAll};
    Scoped<Flash> flash;
    bool loaded = true;
    try {
      flash->LoadFromFile(path.string());
    } catch (const MyException&) {
      loaded = false;
    }
    const Bytes header = test::ReadFile(path.string());
    if (header.size() < 4 || header[3] > 5) continue;
    ASSERT_TRUE(loaded) << (ErrorCount() ? ErrorLog().back() : "");
    const Bytes once = test::ExportBytes(*flash);
    const Bytes twice = test::RoundTrip(once);
    EXPECT_EQ(twice, once);
    ++stable;
  }
  EXPECT_EQ(stable, 68);
}

}  // namespace
}  // namespace lf
