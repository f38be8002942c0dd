// Many rewrites of addresses in one pass, from a table a person keeps: each line an old prefix, a
// tab and the new prefix (the longest old prefix that a text starts with wins), or a regular
// expression marked "re:" and its replacement, tried in the order of the lines when no prefix
// fits. "#" starts a comment line; a line's trailing carriage return is dropped.
#pragma once

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace lf::collection {

class RewriteRules {
 public:
  // None, with the problem naming `name` and the line, when a line is not a rule.
  static std::optional<RewriteRules> Parse(std::string_view text, const std::string& name, std::string& problem);
  static std::optional<RewriteRules> Load(const std::string& path, std::string& problem);
  // The text rewritten by the rule that fits it; none when no rule changes it.
  std::optional<std::string> operator()(const std::string& text) const;
  size_t size() const { return prefixes_.size() + patterns_.size(); }

 private:
  struct Prefix {
    std::string from, to;
  };
  struct Pattern {
    std::shared_ptr<const std::regex> regex;
    std::string to;
  };
  std::vector<Prefix> prefixes_;  // longest first
  std::vector<Pattern> patterns_;
};

}  // namespace lf::collection
