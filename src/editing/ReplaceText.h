// Replacing a text across a movie: in the url, target and host data of its URL actions, or in every
// string constant it holds. The one editing operation behind `replace` (and any front end's).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace lf {

class SwfMovie;

// Every occurrence of a text, or every match of an ECMAScript pattern ($1… for its groups).
class TextReplacement {
 public:
  // None, with the reason in error, when the pattern is not a regular expression.
  static std::optional<TextReplacement> Make(const std::string& from, const std::string& to, bool regex,
                                             std::string& error);
  std::string Apply(const std::string& text) const;
  // Apply as a rewrite: none when the text stays as it is.
  std::optional<std::string> operator()(const std::string& text) const;

 private:
  std::string from_, to_;
  std::shared_ptr<const std::regex> pattern_;
};

struct TextChange {
  int32_t Row = 0;       // the URL action or the string, counted from 1 as the listings count
  std::string Datum;     // "3.1": datum 1 of URL action 3; "string 12 (push)"
  std::string Location;  // where it sits
  std::string Old, New;  // display texts
  std::string Skipped;   // why it was not made; empty when it was
  std::string Note;      // what of it was left as it was, when only a part was changed
};

using TextRewrite = std::function<std::optional<std::string>(const std::string&)>;

// Rewrites the url, target and host data of every URL action, of ActionScript 1 and 2 and of
// ActionScript 3 alike, numbered as the listing numbers them. A datum that cannot be typed, or a new
// text the movie's encoding cannot hold, is reported as skipped. Nothing changes when dryRun.
std::vector<TextChange> ReplaceInUrlData(SwfMovie& flash, const TextRewrite& rewrite, bool dryRun);
// The same over every string constant of the movie; names: also ActionScript 3's names and
// namespaces (see ReplaceMovieStrings).
std::vector<TextChange> ReplaceInStrings(SwfMovie& flash, const TextRewrite& rewrite, bool dryRun, bool names = false);
// Whether any change of the list was made.
bool AnyMade(const std::vector<TextChange>& changes);

}  // namespace lf
