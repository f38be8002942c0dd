// A list of unsigned 16-bit values.
#pragma once

#include "foundation/ValueList.h"

namespace lf {

class WordList final : public ValueList<uint16_t> {
 public:
  const ListLimits& Limits() const override;
};

}  // namespace lf
