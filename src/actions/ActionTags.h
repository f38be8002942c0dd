// DoAction: a frame's action script.
#pragma once

#include "movie/Tag.h"

namespace lf {

class ActScript;

class DoActionTag final : public Tag {
 public:
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  ActScript* Script = nullptr;
};

}  // namespace lf
