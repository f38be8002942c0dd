// A list of signed 32-bit values.
#pragma once

#include "foundation/ValueList.h"

namespace lf {

class LongList final : public ValueList<int32_t> {
 public:
  const ListLimits& Limits() const override;
  void SetItem(int32_t no, int32_t value) { Store(no, value, "SetItem"); }
};

}  // namespace lf
