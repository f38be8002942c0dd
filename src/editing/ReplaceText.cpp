/*
 * Rewrites text in a movie, either just the addresses that URL calls take or all of its string
 * constants, and returns a row for each change with the reason if it was skipped. Both ways hand
 * the display text to a rewrite callback, and TextReplacement can serve as one: it returns nothing
 * when the text stays the same. URL data is changed through the call rows, first those of the
 * plain actions and then those of ActionScript 3, whose scripts are written once at the end. On a
 * dry run the rows are made but the movie is not changed.
 */
#include "editing/ReplaceText.h"

#include <set>

#include "editing/As3Urls.h"
#include "editing/MovieStrings.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "movie/Dict.h"
#include "platform/TextCodec.h"
#include "timeline/SwfMovie.h"

namespace lf {

// A pattern that doesn't compile sets error and returns nothing. For plain text pattern_ stays
// null, which is how Apply tells the two modes apart.
std::optional<TextReplacement> TextReplacement::Make(const std::string& from, const std::string& to, bool regex,
                                                     std::string& error) {
  TextReplacement r;
  r.from_ = from;
  r.to_ = to;
  if (regex) {
    try {
      r.pattern_ = std::make_shared<const std::regex>(from, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      error = e.what();
      return std::nullopt;
    }
  }
  return r;
}

std::string TextReplacement::Apply(const std::string& text) const {
  // In this mode to_ is a format, so $1 stands for the first group and $& for the whole match.
  if (pattern_) return std::regex_replace(text, *pattern_, to_);
  // An empty from_ would be found at every position, and the loop below would never end with a
  // nonempty to_.
  if (from_.empty() || text.find(from_) == std::string::npos) return text;
  std::string now = text;
  // The search goes on behind the inserted text, so a replacement that contains from_ is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
  for (size_t at = 0; (at = now.find(from_, at)) != std::string::npos; at += to_.size()) now.replace(at, from_.size(), to_);
  return now;
}

std::optional<std::string> TextReplacement::operator()(const std::string& text) const {
  std::string now = Apply(text);
  if (now == text) return std::nullopt;
  return now;
}

std::vector<TextChange> ReplaceInUrlData(SwfMovie& flash, const TextRewrite& rewrite, bool dryRun) {
  std::vector<TextChange> changes;
  const StringEncoding strings = flash.Dict->Strings();
  std::vector<UrlCallRow> items = FindUrlActs(&flash);
  for (int32_t i = 1; i <= static_cast<int32_t>(items.size()); ++i) {
    UrlCallRow* item = &items[static_cast<size_t>(i - 1)];
    std::vector<UrlDatumRow> data = UrlDataOf(item->Exp.get());
    for (int32_t k = 1; k <= static_cast<int32_t>(data.size()); ++k) {
      UrlDatumRow* d = &data[static_cast<size_t>(k - 1)];
      if (!IsAddressRole(d->Argument)) continue;
      const std::string old = UrlDatumDisplayText(d, strings);
      const auto now = rewrite(old);
      if (!now || *now == old) continue;
      TextChange c{i, std::to_string(i) + "." + std::to_string(k), LocationText(&item->Location), old, *now, "", ""};
      // Data that can't be changed still gets its row, with the reason, and the setter is then not
      // called.
      c.Skipped = WhyNotTypable(d);
      if (c.Skipped.empty() && !dryRun && !SetUrlDatumTyped(d, c.New, strings))
        c.Skipped = "the new text cannot be written in the movie's encoding " + strings.Name();
      changes.push_back(std::move(c));
    }
  }
  auto as3 = as3::ListMovieUrlCalls(flash, [](const Diagnostic& d) { Warning("ReplaceInUrlData:" + d.text); });
  std::set<std::pair<uint32_t, as3::LiteralPlace::Key>> rewritten;  // literal places already changed
  const size_t firstAs3 = changes.size();
  for (size_t n = 0; n < as3.calls.size(); ++n) {
    const as3::UrlCall& call = as3.calls[n];
    // Numbering goes on after the plain calls: with 3 of those, the first ActionScript 3 call is
    // row 4 and its second datum is "4.2".
    const auto row = static_cast<int32_t>(items.size() + n + 1);
    for (size_t k = 0; k < call.data.size(); ++k) {
      const as3::UrlDatum& d = call.data[k];
      if (!IsAddressRole(d.role)) continue;
      const std::string old = as3::DatumDisplayText(d);
      const auto now = rewrite(old);
      if (!now || *now == old) continue;
      TextChange c{row, std::to_string(row) + "." + std::to_string(k + 1), as3::CallLocationText(as3, call), old, *now, "", ""};
      if (!d.Editable()) {
        c.Skipped = d.why;
      } else if (!dryRun) {
        // A literal that several calls take is changed once.
        std::string bytes;
        if (!StringEncoding::Utf8().Encode(c.New, bytes)) c.Skipped = "the new text is not UTF-8";
        else if (rewritten.insert({call.script, d.place.Identity()}).second)
          c.Skipped = as3::SetLiteral(as3.scripts[call.script], d.place, bytes);
      }
      changes.push_back(std::move(c));
    }
  }
  // Runs after all literals are set, so that each script is written with all its changes. A
  // failure is noted only from firstAs3 on, because the rows before it are already in the model.
  if (!dryRun && changes.size() > firstAs3)
    if (const std::string failed = as3::WriteScripts(as3.scripts); !failed.empty())
      for (size_t i = firstAs3; i < changes.size(); ++i)
        if (changes[i].Skipped.empty()) changes[i].Skipped = failed;
  return changes;
}

std::vector<TextChange> ReplaceInStrings(SwfMovie& flash, const TextRewrite& rewrite, bool dryRun, bool names) {
  auto strings = ListMovieStrings(flash);
  std::vector<TextChange> changes;
  for (const StringChange& c : ReplaceMovieStrings(flash, strings, rewrite, dryRun, names)) {
    const MovieString& s = strings[c.Index];
    const auto row = static_cast<int32_t>(c.Index + 1);
    changes.push_back({row, "string " + std::to_string(row) + " (" + StringKindName(s.Kind) + ")", s.Location, c.Old,
                       c.New, c.Skipped, c.Note});
  }
  return changes;
}

// On a dry run this tells whether any change was found that had no reason to be skipped.
bool AnyMade(const std::vector<TextChange>& changes) {
  for (const TextChange& c : changes)
    if (c.Skipped.empty()) return true;
  return false;
}

}  // namespace lf
