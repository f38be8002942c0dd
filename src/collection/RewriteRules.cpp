/*
 * Reads rewrite rules from text, one per line, and applies them to a string. Parse checks each
 * line, sorts it into prefixes_ or patterns_, and gives up at the first bad one with a message
 * naming the line; Load feeds it a whole file. Applying the rules tries prefixes first, longest
 * first, then patterns in the order of the file. The first rule that matches decides alone, so
 * rules are not chained.
 */
#include "collection/RewriteRules.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include "foundation/Files.h"

namespace lf::collection {

std::optional<RewriteRules> RewriteRules::Parse(std::string_view text, const std::string& name, std::string& problem) {
  RewriteRules rules;
  std::map<std::string, size_t> lineOfPrefix;
  size_t lineNo = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNo;
    // A line ending in CR LF would otherwise leave the CR at the end of the replacement.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only a # in the first column makes a comment. Skipped lines still count, so line numbers in
    // messages match the file.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    const std::string at = name + ":" + std::to_string(lineNo) + ": ";
    const size_t tab = line.find('\t');
    // Exactly one tab is allowed. The part after it may be empty, which makes a rule that removes
    // the prefix.
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
      problem = at + "expected the old prefix, a tab and the new prefix (or re:PATTERN, a tab and its replacement)";
      return std::nullopt;
    }
    const std::string from(line.substr(0, tab)), to(line.substr(tab + 1));
    if (from.rfind("re:", 0) == 0) {
      try {
        // The pattern is compiled here, so a bad one is reported with its line and not when the
        // rules are applied.
        rules.patterns_.push_back({std::make_shared<const std::regex>(from.substr(3), std::regex::ECMAScript), to});
      } catch (const std::regex_error& e) {
        problem = at + "not a regular expression: " + e.what();
        return std::nullopt;
      }
      continue;
    }
    if (from.empty()) {
      problem = at + "the old prefix is empty";
      return std::nullopt;
    }
    if (const auto [it, fresh] = lineOfPrefix.emplace(from, lineNo); !fresh) {
      problem = at + "the prefix " + from + " has a rule already, on line " + std::to_string(it->second);
      return std::nullopt;
    }
    rules.prefixes_.push_back({from, to});
  }
  // With rules for "old/" and "old/img/", the text "old/img/a" must meet the longer one first, or
  // the shorter would take it.
  std::stable_sort(rules.prefixes_.begin(), rules.prefixes_.end(),
                   [](const Prefix& a, const Prefix& b) { return a.from.size() > b.from.size(); });
  return rules;
}

std::optional<RewriteRules> RewriteRules::Load(const std::string& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = path + ": " + SystemReason(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, problem);
}

std::optional<std::string> RewriteRules::operator()(const std::string& text) const {
  for (const Prefix& p : prefixes_) {
    if (text.compare(0, p.from.size(), p.from) != 0) continue;
    // A rule from "old/" to "new/" turns "old/a" into "new/a"; only the start of the text is
    // replaced.
    std::string out = p.to + text.substr(p.from.size());
    // No value means nothing changed. A rule that maps a prefix to itself thus shields such texts
    // from shorter prefixes and from patterns.
    if (out == text) return std::nullopt;
    return out;
  }
  for (const Pattern& p : patterns_) {
    if (!std::regex_search(text, *p.regex)) continue;
    // The pattern may match anywhere unless it is anchored, and every match is replaced. In the
    // replacement, $1 stands for the first group.
    std::string out = std::regex_replace(text, *p.regex, p.to);
    if (out == text) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

}  // namespace lf::collection
