// What a movie writes, tag by tag, to check that a saved file kept everything.
#pragma once

#include <string>
#include <vector>

namespace lf {

class Flash;

// One entry per tag the movie writes: frame tags by timeline and frame, then the characters and
// special tags that the write pulls from the dictionary ("DefineShape 5", "frame 2: DoAction").
std::vector<std::string> WrittenTagCensus(Flash& flash);
// The entries of before that after lacks (each entry counted as often as it occurs).
std::vector<std::string> MissingFrom(const std::vector<std::string>& before, const std::vector<std::string>& after);

}  // namespace lf
