// Facts about a loaded movie for its summary: tags counted by name.
#pragma once

#include <map>
#include <string>

namespace lf {

class SwfMovie;

// How many tags of each name the movie holds: frame tags with their ShowFrame and End,
// characters and special tags.
std::map<std::string, int> CountTagsByName(const SwfMovie& flash);

}  // namespace lf
