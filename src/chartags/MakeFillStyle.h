// The fill style for a type byte.
#pragma once

#include <cstdint>

#include "foundation/BaseObj.h"
#include "chartags/FillStyles.h"

namespace lf {


// 0x00 solid, 0x10 and 0x12 gradient, 0x40 to 0x42 bitmap; null for any other type.
Owned<FillStyle> MakeFillStyle(uint8_t type, BaseObj* parent, bool hasAlpha);

// The fill types version 8 added (0x13 focal gradient, 0x43 unsmoothed bitmap) as the type read
// like them (0x12, 0x42); 0 for any other type.
inline uint8_t Version8FillBase(uint8_t type) { return type == 0x13 ? 0x12 : type == 0x43 ? 0x42 : 0; }

}  // namespace lf
