// The branching actions: jump, if, the two wait-for-frames and with; each holds a link to the
// action it leads to instead of the distance of the file.
#pragma once

#include "actions/Act.h"

namespace lf {

class BranchAct : public Act {
 public:
  void Clear() override { Link = nullptr; }
  Act* GetLink() const override { return Link; }
  void SetLink(Act* act) override { Link = act; }

  Act* Link = nullptr;  // an action of the same script, not owned
};

// A branch by a byte distance from the end of its 5-byte record.
class OffsetBranchAct : public BranchAct {
 public:
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  int16_t BranchOffset = 0;
};

class JumpAct final : public OffsetBranchAct {
 public:
  void Init() override;
};

class IfAct final : public OffsetBranchAct {
 public:
  void Init() override;
};

class WaitForFrameAct final : public BranchAct {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint16_t FrameIndex = 0;
  uint8_t SkipCount = 0;
};

class WaitForFrame2Act final : public BranchAct {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint8_t SkipCount = 0;
};

class WithAct final : public BranchAct {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint16_t CodeSize = 0;
};

}  // namespace lf
