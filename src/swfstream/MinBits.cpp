// Bit counts.
#include "swfstream/MinBits.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "foundation/ErrorManager.h"

namespace lf {

// Finds the narrowest width for one value, or for several that share a field width, by taking the
// largest need.
int CalcMinBits(int32_t value, bool isSigned) {
  // A signed zero still takes its sign bit, so signed widths start at 1.
  if (value == 0) return isSigned ? 1 : 0;
  // The lowest int32_t has no positive counterpart, so the negation below would overflow.
  if (value == std::numeric_limits<int32_t>::min()) CriticalError("CalcMinBits:error occured for x:=-x");
  const auto magnitude = static_cast<uint32_t>(value < 0 ? -value : value);
  const int n = std::bit_width(magnitude);
  // 5 is 101 in binary: 3 bits unsigned, 4 signed.
  return isSigned ? n + 1 : n;
}

int CalcMinBits2(int32_t a, int32_t b, bool isSigned) {
  return std::max(CalcMinBits(a, isSigned), CalcMinBits(b, isSigned));
}

int CalcMinBits3(int32_t a, int32_t b, int32_t c, bool isSigned) {
  return std::max(CalcMinBits2(a, b, isSigned), CalcMinBits(c, isSigned));
}

int CalcMinBits4(int32_t a, int32_t b, int32_t c, int32_t d, bool isSigned) {
  return std::max(CalcMinBits2(a, b, isSigned), CalcMinBits2(c, d, isSigned));
}

}  // namespace lf
