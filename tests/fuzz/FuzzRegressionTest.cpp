// The fuzz targets on their seeds and on every input that once made one of them fail (kept in
// tests/fuzz/regressions/<target>/, named after what went wrong).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "fuzz/FuzzTargets.h"
#include "support/SwfBuilder.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::function<void(const uint8_t*, size_t)>>& Targets() {
  static const std::map<std::string, std::function<void(const uint8_t*, size_t)>> targets = {
      {"load_save", fuzz::LoadSaveLoad},
      {"script", fuzz::ScriptRoundTrip},
      {"decode", fuzz::DecodeAndPrint},
      {"edit", fuzz::EditSequence},
      {"abc", fuzz::AbcListAndEdit},
  };
  return targets;
}

// Runs every file under folder/<target>/ through its target; the number of inputs run.
int RunFolder(const fs::path& folder) {
  int run = 0;
  for (const auto& [name, body] : Targets()) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder / name, ec)) {
      SCOPED_TRACE(name + "/" + e.path().filename().string());
      const test::Bytes input = test::ReadFile(e.path().string());
      body(input.data(), input.size());
      ++run;
    }
  }
  return run;
}

class FuzzTargets : public test::TempDir {};

TEST_F(FuzzTargets, RunCleanlyOnTheirSeeds) {
  fuzz::WriteSeeds(dir_);
  EXPECT_GT(RunFolder(dir_), 20);
}

TEST(FuzzRegressions, InputsThatOnceFailedRunCleanly) {
  RunFolder(fs::path(LINKFORGE_SOURCE_DIR) / "tests/fuzz/regressions");
}

}  // namespace
}  // namespace lf
