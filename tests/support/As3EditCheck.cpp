// Editing and disabling every listed ActionScript 3 call of a movie, each on a fresh copy.
#include "support/As3EditCheck.h"

#include <algorithm>

#include "editing/As3Urls.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "support/Movies.h"
#include "timeline/Flash.h"

namespace lf::test {

namespace {

struct Movie {
  Flash* flash = NewObj<Flash>(nullptr);
  Movie() = default;
  ~Movie() { FreeObj(flash, nullptr); }
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;
};

}  // namespace

As3EditReport CheckAs3Edits(const std::string& path) {
  As3EditReport report;
  const MutedDiagnostics quiet(true);
  Movie original;
  original.flash->LoadFromFile(path);
  const Bytes file = ExportBytes(*original.flash);
  const auto listing = as3::ListMovieUrlCalls(*original.flash, {});
  report.calls = static_cast<int>(listing.calls.size());
  auto same = [](const as3::MovieUrlCalls& m, const as3::UrlCall& call) {
    return std::count_if(m.calls.begin(), m.calls.end(),
                         [&](const as3::UrlCall& c) { return c.location == call.location && c.text == call.text; });
  };
  for (size_t n = 0; n < listing.calls.size(); ++n) {
    for (const bool disable : {false, true}) {
      Movie copy;
      ImportBytes(*copy.flash, file);
      auto changed = as3::ListMovieUrlCalls(*copy.flash, {});
      const as3::UrlCall& call = changed.calls.at(n);
      const std::string where = call.location + " @" + std::to_string(call.offset) + (disable ? " disabled" : " edited");
      std::string expected, why;
      if (disable) {
        why = as3::DisableCall(changed.scripts[call.script], call);
        ++report.disables;
      } else {
        const auto datum = std::find_if(call.data.begin(), call.data.end(), [](const as3::UrlDatum& d) { return d.Editable(); });
        if (datum == call.data.end()) continue;
        expected = datum->text + "/changed";
        why = as3::SetLiteral(changed.scripts[call.script], datum->place, expected);
        ++report.edits;
      }
      if (why.empty()) why = as3::WriteScripts(changed.scripts);
      if (!why.empty()) {
        report.problems.push_back(where + ": " + why);
        continue;
      }
      const Bytes saved = ExportBytes(*copy.flash);
      Movie back;
      ImportBytes(*back.flash, saved);
      const auto reread = as3::ListMovieUrlCalls(*back.flash, {});
      if (reread.scripts.size() != changed.scripts.size()) report.problems.push_back(where + ": an ActionScript 3 file no longer reads");
      if (!disable) {
        const bool found = reread.calls.size() == listing.calls.size() &&
                           std::any_of(reread.calls[n].data.begin(), reread.calls[n].data.end(),
                                       [&](const as3::UrlDatum& d) { return d.text == expected; });
        if (!found) report.problems.push_back(where + ": the saved movie does not list " + expected);
      } else if (same(reread, call) != same(listing, call) - 1) {
        report.problems.push_back(where + ": the saved movie still lists " + call.text);
      }
      if (ExportBytes(*back.flash) != saved) report.problems.push_back(where + ": the saved movie does not write back to itself");
    }
  }
  return report;
}

}  // namespace lf::test
