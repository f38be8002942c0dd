// Smallest bit counts for SB and UB fields.
#pragma once

#include <cstdint>

namespace lf {

// 0..33 bits: the magnitude's bit count, plus a sign bit when isSigned (so -1 takes 2 bits).
int CalcMinBits(int32_t value, bool isSigned);
int CalcMinBits2(int32_t a, int32_t b, bool isSigned);
int CalcMinBits3(int32_t a, int32_t b, int32_t c, bool isSigned);
int CalcMinBits4(int32_t a, int32_t b, int32_t c, int32_t d, bool isSigned);

}  // namespace lf
