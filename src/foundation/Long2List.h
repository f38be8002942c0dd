// A list of pairs of signed 32-bit values.
#pragma once

#include "foundation/ValueList.h"

namespace lf {

struct Long2 {
  int32_t a = 0;
  int32_t b = 0;
  bool operator==(const Long2&) const = default;
};

class Long2List final : public ValueList<Long2> {
 public:
  const ListLimits& Limits() const override;
  void ReplaceItem(int32_t no, Long2 pair) { Store(no, pair, "ReplaceItem"); }
  // A new list without parent holding the same pairs.
  Long2List* Clone() const;
};

}  // namespace lf
