// The frame, target and URL actions: go-to-frame, go-to-label, set-target, get-URL (both
// forms), store-register.
#pragma once

#include <string>

#include "actions/Act.h"

namespace lf {

class GotoFrameAct final : public Act {
 public:
  GotoFrameAct();
  void Clear() override { FrameIndex = 0; }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint16_t FrameIndex = 0;  // 0-based
};

class GetURLAct final : public Act {
 public:
  GetURLAct();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  std::string URL;
  std::string Target;
};

class StoreRegisterAct final : public Act {
 public:
  StoreRegisterAct();
  void Clear() override { RegisterNo = 0; }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint8_t RegisterNo = 0;
};

class SetTargetAct final : public Act {
 public:
  SetTargetAct();
  void Clear() override { Target.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  std::string Target;
};

class GotoLabelAct final : public Act {
 public:
  GotoLabelAct();
  void Clear() override { Label.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  std::string Label;
};

// The flags byte: bits 0-1 the send method (0 none, 1 GET, 2 POST), bit 6 load into a target
// clip, bit 7 load variables. Kept whole.
class GetURL2Act final : public Act {
 public:
  GetURL2Act();
  void Clear() override { Method = 0; }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint8_t Method = 0;
};

class GotoFrame2Act final : public Act {
 public:
  GotoFrame2Act();
  void Clear() override { PlayFlag = 0; }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint8_t PlayFlag = 0;  // the whole byte
};

}  // namespace lf
