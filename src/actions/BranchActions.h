// The branching actions: jump, if, the two wait-for-frames and with; each holds a link to the
// action it leads to instead of the distance of the file.
#pragma once

#include <string>

#include "actions/Act.h"

namespace lf {

class BranchAct : public Act {
 public:
  void Clear() override { Link = nullptr; }
  Act* GetLink() const override { return Link; }
  void SetLink(Act* act) override { Link = act; }
  int32_t LinkCount() const override { return 1; }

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
  JumpAct();
};

class IfAct final : public OffsetBranchAct {
 public:
  IfAct();
};

class WaitForFrameAct final : public BranchAct {
 public:
  WaitForFrameAct();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint16_t FrameIndex = 0;
  uint8_t SkipCount = 0;
};

class WaitForFrame2Act final : public BranchAct {
 public:
  WaitForFrame2Act();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint8_t SkipCount = 0;
};

// try { … } catch { … } finally { … }: three blocks after the record, given by their sizes; the
// links are the first actions after the try block, the catch block and the finally block.
class TryAct final : public Act {
 public:
  TryAct();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  Act* GetLink() const override { return Links[2]; }
  void SetLink(Act* act) override { Links[2] = act; }
  int32_t LinkCount() const override { return 3; }
  Act* LinkAt(int32_t k) const override { return Links[k]; }
  void SetLinkAt(int32_t k, Act* act) override { Links[k] = act; }

  bool HasCatch() const { return Flags & 0x01; }
  bool HasFinally() const { return Flags & 0x02; }
  bool CatchInRegister() const { return Flags & 0x04; }

  uint8_t Flags = 0;
  uint16_t Sizes[3] = {0, 0, 0};  // try, catch, finally
  std::string CatchName;
  uint8_t CatchRegister = 0;
  Act* Links[3] = {nullptr, nullptr, nullptr};  // not owned
};

class WithAct final : public BranchAct {
 public:
  WithAct();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  uint16_t CodeSize = 0;
};

}  // namespace lf
