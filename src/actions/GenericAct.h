// An action kept as its code and raw body: every code without decoded fields.
#pragma once

#include <vector>

#include "actions/Act.h"

namespace lf {

class GenericAct final : public Act {
 public:
  void Clear() override { Body.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  std::vector<uint8_t> Body;  // exactly as read
};

}  // namespace lf
