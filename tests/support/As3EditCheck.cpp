// Editing and disabling every listed ActionScript 3 call of a movie: all the edits on one copy,
// all the disables on another, each copy saved, read again and checked.
#include "support/As3EditCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "editing/As3Urls.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "support/Movies.h"
#include "timeline/SwfMovie.h"

namespace lf::test {

namespace {

struct Movie {
  SwfMovie* flash = NewObj<SwfMovie>(nullptr);
  Movie() = default;
  ~Movie() { FreeObj(flash, nullptr); }
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;
};

std::map<std::pair<std::string, std::string>, int> CallsByPlaceAndText(const as3::MovieUrlCalls& m) {
  std::map<std::pair<std::string, std::string>, int> out;
  for (const as3::UrlCall& c : m.calls) ++out[{c.location, c.text}];
  return out;
}

// Writes the copy's changed files, saves it and reads the saved movie again; the problem, or "".
std::string SaveAndReread(Movie& copy, as3::MovieUrlCalls& changed, as3::MovieUrlCalls& reread, const std::string& what) {
  if (std::string why = as3::WriteScripts(changed.scripts); !why.empty()) return what + ": " + why;
  const Bytes saved = ExportBytes(*copy.flash);
  Movie back;
  ImportBytes(*back.flash, saved);
  reread = as3::ListMovieUrlCalls(*back.flash, {});
  if (reread.scripts.size() != changed.scripts.size()) return what + ": an ActionScript 3 file no longer reads";
  if (ExportBytes(*back.flash) != saved) return what + ": the saved movie does not write back to itself";
  return "";
}

}  // namespace

As3EditReport CheckAs3Edits(const std::string& path) {
  As3EditReport report;
  const MutedDiagnostics quiet(true);
  Movie original;
  original.flash->LoadFromFile(path);
  const Bytes file = ExportBytes(*original.flash);
  const auto listing = as3::ListMovieUrlCalls(*original.flash, {});
  report.calls = static_cast<int>(listing.calls.size());
  if (listing.calls.empty()) return report;

  {  // Every call's first editable datum a text of its own; a literal two calls take, once.
    Movie copy;
    ImportBytes(*copy.flash, file);
    auto changed = as3::ListMovieUrlCalls(*copy.flash, {});
    std::map<size_t, std::string> expected;
    std::set<std::pair<uint32_t, as3::LiteralPlace::Key>> done;
    std::map<std::pair<uint32_t, as3::LiteralPlace::Key>, std::string> textOf;
    for (size_t n = 0; n < changed.calls.size(); ++n) {
      const as3::UrlCall& call = changed.calls[n];
      const auto datum = std::find_if(call.data.begin(), call.data.end(), [](const as3::UrlDatum& d) { return d.Editable(); });
      if (datum == call.data.end()) continue;
      const auto place = std::make_pair(call.script, datum->place.Identity());
      if (!done.insert(place).second) {
        expected[n] = textOf[place];
        continue;
      }
      const std::string text = datum->text + "/changed" + std::to_string(n);
      if (std::string why = as3::SetLiteral(changed.scripts[call.script], datum->place, text); !why.empty()) {
        report.problems.push_back(call.location + " @" + std::to_string(call.offset) + " edited: " + why);
        continue;
      }
      textOf[place] = expected[n] = text;
      ++report.edits;
    }
    as3::MovieUrlCalls reread;
    if (std::string why = SaveAndReread(copy, changed, reread, "the edits"); !why.empty()) {
      report.problems.push_back(why);
    } else if (reread.calls.size() != listing.calls.size()) {
      report.problems.push_back("the edited movie lists " + std::to_string(reread.calls.size()) + " calls, not " +
                                std::to_string(listing.calls.size()));
    } else {
      for (const auto& [n, wanted] : expected) {
        const std::string& text = wanted;  // a lambda of clang 14 takes no structured binding
        const auto& data = reread.calls[n].data;
        if (std::none_of(data.begin(), data.end(), [&](const as3::UrlDatum& d) { return d.text == text; }))
          report.problems.push_back(listing.calls[n].location + " @" + std::to_string(listing.calls[n].offset) +
                                    " edited: the saved movie does not list " + text);
      }
    }
  }

  {  // Every call disabled, the later ones of a body first.
    Movie copy;
    ImportBytes(*copy.flash, file);
    auto changed = as3::ListMovieUrlCalls(*copy.flash, {});
    for (auto call = changed.calls.rbegin(); call != changed.calls.rend(); ++call) {
      if (std::string why = as3::DisableCall(changed.scripts[call->script], *call); !why.empty())
        report.problems.push_back(call->location + " @" + std::to_string(call->offset) + " disabled: " + why);
      else
        ++report.disables;
    }
    as3::MovieUrlCalls reread;
    if (std::string why = SaveAndReread(copy, changed, reread, "the disables"); !why.empty()) {
      report.problems.push_back(why);
    } else {
      // What a disabled call took may now be listed on its own (a URLRequest), never the call.
      const auto before = CallsByPlaceAndText(listing);
      for (const auto& [key, count] : CallsByPlaceAndText(reread))
        if (before.count(key)) report.problems.push_back(key.first + ": still lists " + key.second + " once disabled");
    }
  }
  return report;
}

}  // namespace lf::test
