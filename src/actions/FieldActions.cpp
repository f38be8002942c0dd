// Frame, target and URL actions.
#include "actions/FieldActions.h"

#include "actions/ActIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

GotoFrameAct::GotoFrameAct() {
  ActionID = ActID_GotoFrame;
}
void GotoFrameAct::ImportBodyFrom(SwfStream& s, int32_t) { FrameIndex = s.ReadWord(); }
void GotoFrameAct::ExportBodyTo(SwfStream& s) { s.WriteWord(FrameIndex); }

GetURLAct::GetURLAct() {
  ActionID = ActID_GetURL;
}
void GetURLAct::Clear() {
  URL.clear();
  Target.clear();
}
void GetURLAct::ImportBodyFrom(SwfStream& s, int32_t) {
  URL = s.ReadString();
  Target = s.ReadString();
}
void GetURLAct::ExportBodyTo(SwfStream& s) {
  s.WriteString(URL);
  s.WriteString(Target);
}

StoreRegisterAct::StoreRegisterAct() {
  ActionID = ActID_StoreRegister;
}
void StoreRegisterAct::ImportBodyFrom(SwfStream& s, int32_t) { RegisterNo = s.ReadByte(); }
void StoreRegisterAct::ExportBodyTo(SwfStream& s) { s.WriteByte(RegisterNo); }

SetTargetAct::SetTargetAct() {
  ActionID = ActID_SetTarget;
}
void SetTargetAct::ImportBodyFrom(SwfStream& s, int32_t) { Target = s.ReadString(); }
void SetTargetAct::ExportBodyTo(SwfStream& s) { s.WriteString(Target); }

GotoLabelAct::GotoLabelAct() {
  ActionID = ActID_GotoLabel;
}
void GotoLabelAct::ImportBodyFrom(SwfStream& s, int32_t) { Label = s.ReadString(); }
void GotoLabelAct::ExportBodyTo(SwfStream& s) { s.WriteString(Label); }

GetURL2Act::GetURL2Act() {
  ActionID = ActID_GetUrl2;
}
void GetURL2Act::ImportBodyFrom(SwfStream& s, int32_t) { Method = s.ReadByte(); }
void GetURL2Act::ExportBodyTo(SwfStream& s) { s.WriteByte(Method); }

GotoFrame2Act::GotoFrame2Act() {
  ActionID = ActID_GotoFrame2;
}
void GotoFrame2Act::ImportBodyFrom(SwfStream& s, int32_t) { PlayFlag = s.ReadByte(); }
void GotoFrame2Act::ExportBodyTo(SwfStream& s) { s.WriteByte(PlayFlag); }

}  // namespace lf
