// Branching actions.
#include "actions/BranchActions.h"

#include "actions/ActIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

void OffsetBranchAct::Clear() {
  BranchAct::Clear();
  BranchOffset = 0;
}
void OffsetBranchAct::ImportBodyFrom(SwfStream& s, int32_t) { BranchOffset = static_cast<int16_t>(s.ReadWord()); }
void OffsetBranchAct::ExportBodyTo(SwfStream& s) { s.WriteWord(static_cast<uint16_t>(BranchOffset)); }

JumpAct::JumpAct() {
  ActionID = ActID_Jump;
}

IfAct::IfAct() {
  ActionID = ActID_If;
}

WaitForFrameAct::WaitForFrameAct() {
  ActionID = ActID_WaitForFrame;
}
void WaitForFrameAct::Clear() {
  BranchAct::Clear();
  FrameIndex = 0;
  SkipCount = 0;
}
void WaitForFrameAct::ImportBodyFrom(SwfStream& s, int32_t) {
  FrameIndex = s.ReadWord();
  SkipCount = s.ReadByte();
}
void WaitForFrameAct::ExportBodyTo(SwfStream& s) {
  s.WriteWord(FrameIndex);
  s.WriteByte(SkipCount);
}

WaitForFrame2Act::WaitForFrame2Act() {
  ActionID = ActID_WaitForFrame2;
}
void WaitForFrame2Act::Clear() {
  BranchAct::Clear();
  SkipCount = 0;
}
void WaitForFrame2Act::ImportBodyFrom(SwfStream& s, int32_t) { SkipCount = s.ReadByte(); }
void WaitForFrame2Act::ExportBodyTo(SwfStream& s) { s.WriteByte(SkipCount); }

TryAct::TryAct() {
  ActionID = ActID_Try;
}
void TryAct::Clear() {
  Flags = 0;
  Sizes[0] = Sizes[1] = Sizes[2] = 0;
  CatchName.clear();
  CatchRegister = 0;
  Links[0] = Links[1] = Links[2] = nullptr;
}
void TryAct::ImportBodyFrom(SwfStream& s, int32_t) {
  Flags = s.ReadByte();
  for (uint16_t& size : Sizes) size = s.ReadWord();
  if (CatchInRegister()) CatchRegister = s.ReadByte();
  else CatchName = s.ReadString();
}
void TryAct::ExportBodyTo(SwfStream& s) {
  s.WriteByte(Flags);
  for (uint16_t size : Sizes) s.WriteWord(size);
  if (CatchInRegister()) s.WriteByte(CatchRegister);
  else s.WriteString(CatchName);
}

WithAct::WithAct() {
  ActionID = ActID_With;
}
void WithAct::Clear() {
  BranchAct::Clear();
  CodeSize = 0;
}
void WithAct::ImportBodyFrom(SwfStream& s, int32_t) { CodeSize = s.ReadWord(); }
void WithAct::ExportBodyTo(SwfStream& s) { s.WriteWord(CodeSize); }

}  // namespace lf
