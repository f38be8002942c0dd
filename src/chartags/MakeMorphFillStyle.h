// The morph fill style for a type byte.
#pragma once

#include <cstdint>

#include "foundation/BaseObj.h"
#include "chartags/MorphFillStyles.h"

namespace lf {


// 0x00 solid, 0x10 and 0x12 gradient, 0x40 to 0x42 bitmap; null for any other type.
Owned<MorphFillStyle> MakeMorphFillStyle(uint8_t type, BaseObj* parent);

}  // namespace lf
