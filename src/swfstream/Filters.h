// Filter lists (versions 8 and later: drop shadow, blur, glow, bevel, gradient glow, convolution,
// colour matrix, gradient bevel) are kept as bytes; reading one only has to find where it ends.
#pragma once

#include <cstdint>
#include <vector>

namespace lf {

class SwfStream;

// Reads a filter list (its count byte and every filter) and appends its bytes to out.
void ReadFilterList(SwfStream& stream, std::vector<uint8_t>& out);

}  // namespace lf
