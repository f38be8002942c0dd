// Action records.
#include "actions/Act.h"

#include "actions/ActIDs.h"
#include "actions/ListActions.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "swfstream/SwfStream.h"

namespace lf {

Act::Act() {
  ActionID = 0;
  Offset = 0;
  Length = 0;
}

void Act::ImportBodyFrom(SwfStream&, int32_t) {}
void Act::ExportBodyTo(SwfStream&) {}

void Act::ImportFrom(SwfStream& stream) {
  Clear();
  ActionID = stream.ReadByte();
  Length = ActionID >= 0x80 ? stream.ReadWord() : 0;
  const int32_t start = stream.Pos();
  try {
    ImportBodyFrom(stream, Length);
  } catch (const std::exception&) {
    ErrorContinue("Act.ImportFrom:Error importing action");
  }
  // Whatever the kind read, the next record starts where the length says. With the code at
  // position 10 and Length 4, the body starts at 13 and reading goes on at 17, even if the body
  // threw halfway.
  if (stream.Pos() != start + Length) {
    Warning("Act.ImportFrom:Possible parse error, adjusting for action length");
    stream.SetPos(start + Length);
  }
}

void Act::ExportTo(SwfStream& stream) {
  // The body goes straight into the stream and the length field is filled in after it; an
  // action that cannot be written leaves nothing of itself at the end of the stream.
  const int32_t begin = stream.Pos();
  // Positions count from 1, so Size() + 1 is the end. A record written over earlier bytes is not
  // cut off on failure, because that would drop what follows it.
  const bool appending = begin == stream.Size() + 1;
  auto fail = [&](const char* text) {
    if (appending) stream.SetCapacity(begin - 1);
    CriticalError(text);
  };
  stream.WriteByte(static_cast<uint8_t>(ActionID));
  const int32_t lengthAt = stream.Pos();
  if (ActionID >= 0x80) stream.WriteWord(0);
  const int32_t start = stream.Pos();
  ExportBodyTo(stream);
  const int32_t end = stream.Pos();
  Length = end - start;
  if (Length > 65535) fail("Act.ExportTo:Action length>65535");
  if (ActionID < 0x80 && Length != 0) fail("Act.ExportTo:(ActionID<$80) and (ActiongLength<>0)");
  if (ActionID < 0x80) return;
  stream.SetPos(lengthAt);
  stream.WriteWord(static_cast<uint16_t>(Length));
  stream.SetPos(end);
}

std::string ActToStr(const Act* act) {
  if (!act) return "nil";
  std::string text = ActIDName(act->ActionID);
  switch (act->ActionID) {
    case ActID_Push: {
      const auto* push = dynamic_cast<const PushAct*>(act);
      for (int32_t i = 1; push && i <= push->Count(); ++i)
        text += (i == 1 ? " " : " , ") + push->Item(i)->TypedText();
      break;
    }
    case ActID_WaitForFrame:
    case ActID_WaitForFrame2:
    case ActID_With:
    case ActID_Jump:
    case ActID_DefineFunction:
    case ActID_DefineFunction2:
    case ActID_Try:
    case ActID_If: {
      const auto* list = dynamic_cast<const ObjList*>(act->Parent);
      for (int32_t k = 0; k < act->LinkCount(); ++k)
        text += (k ? ", @" : "-> @") + std::to_string(list ? list->IndexOf(act->LinkAt(k)) : 0);
      break;
    }
    default:
      break;
  }
  return text;
}

}  // namespace lf
