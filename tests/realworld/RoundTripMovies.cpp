// Runs the round trip over movie files and prints a line for each:
//   linkforge_roundtrip FILE...
// Every movie must come through whole, whatever its version; the line says what the save kept. In
// movies with ActionScript 3, every listed call must also take an edit and a disable.
// The exit status is 1 when a movie did not.
#include <cstring>
#include <iostream>
#include <string>

#include "support/As3EditCheck.h"
#include "support/RoundTripCheck.h"

using namespace lf::test;

int main(int argc, char** argv) {
  int failed = 0, whole = 0, count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const Bytes file = ReadFile(path);
    if (file.size() < 9) {
      std::cout << "FAIL " << path << ": not a movie\n";
      ++failed;
      continue;
    }
    ++count;
    const RoundTripReport r = CheckRoundTrip(file);
    int originalTags = 0, keptTags = 0;
    for (const auto& [name, n] : RawTagCounts(file)) originalTags += n;
    for (const auto& [name, n] : r.dropped) keptTags -= n;
    keptTags = r.loadError.empty() ? keptTags + originalTags : 0;
    bool ok = r.Whole();
    As3EditReport as3;
    if (r.version >= 9 && r.loadError.empty()) as3 = CheckAs3Edits(path);
    ok = ok && as3.problems.empty();
    if (ok) ++whole;
    if (!ok) ++failed;
    std::cout << (ok ? "ok   " : "FAIL ") << path << ": version " << int(r.version) << ", " << r.frames << " frames, "
              << r.characters << " characters, kept " << keptTags << " of " << originalTags << " tags"
              << (r.Whole() ? ", whole" : "") << '\n';
    if (as3.calls > 0)
      std::cout << "       ActionScript 3: " << as3.calls << " calls, " << as3.edits << " edited, " << as3.disables
                << " disabled\n";
    for (const std::string& p : as3.problems) std::cout << "       " << p << '\n';
    std::string problems = r.Problems();
    for (size_t at = 0; !problems.empty() && at < problems.size();) {
      const size_t nl = problems.find('\n', at);
      std::cout << "       " << problems.substr(at, nl - at) << '\n';
      at = nl + 1;
    }
  }
  std::cout << count << " movies: " << whole << " whole, " << failed << " failed\n";
  return failed ? 1 : 0;
}
