// Branching actions.
#include "actions/Acts3.h"

#include "actions/ActIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads, writes and resets the fixed fields of the actions that lead to other actions. The
// distances and sizes are plain numbers here: importing a body fills them but sets no link, and
// exporting writes them as they stand, without looking at the links. Code that changes a link
// therefore has to bring the number up to date before the export. Each Init runs its base's Init
// first and then sets its own action code.
void OffsetBranchAct::Clear() {
  BranchAct::Clear();
  BranchOffset = 0;
}
// The word is signed, so branches can go backwards: 0xFFFB is read as -5, which leads back to the
// start of the 5-byte record itself.
void OffsetBranchAct::ImportBodyFrom(SwfStream& s, int32_t) { BranchOffset = static_cast<int16_t>(s.ReadWord()); }
void OffsetBranchAct::ExportBodyTo(SwfStream& s) { s.WriteWord(static_cast<uint16_t>(BranchOffset)); }

void JumpAct::Init() {
  OffsetBranchAct::Init();
  ActionID = ActID_Jump;
}

void IfAct::Init() {
  OffsetBranchAct::Init();
  ActionID = ActID_If;
}

void WaitForFrameAct::Init() {
  BranchAct::Init();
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

void WaitForFrame2Act::Init() {
  BranchAct::Init();
  ActionID = ActID_WaitForFrame2;
}
void WaitForFrame2Act::Clear() {
  BranchAct::Clear();
  SkipCount = 0;
}
void WaitForFrame2Act::ImportBodyFrom(SwfStream& s, int32_t) { SkipCount = s.ReadByte(); }
void WaitForFrame2Act::ExportBodyTo(SwfStream& s) { s.WriteByte(SkipCount); }

void WithAct::Init() {
  BranchAct::Init();
  ActionID = ActID_With;
}
void WithAct::Clear() {
  BranchAct::Clear();
  CodeSize = 0;
}
void WithAct::ImportBodyFrom(SwfStream& s, int32_t) { CodeSize = s.ReadWord(); }
void WithAct::ExportBodyTo(SwfStream& s) { s.WriteWord(CodeSize); }

}  // namespace lf
