// The check that every ActionScript 3 call a movie lists can be edited and disabled: each editable
// datum given a new text and each call disabled, one at a time; the changed bodies must pass the
// check, the saved movie must list the new text (or no longer the call) and write back to itself.
#pragma once

#include <string>
#include <vector>

namespace lf::test {

struct As3EditReport {
  int calls = 0, edits = 0, disables = 0;
  std::vector<std::string> problems;  // "Main/go @12: …"
};

As3EditReport CheckAs3Edits(const std::string& path);

}  // namespace lf::test
