// Clip action records.
#include "timeline/ClipActions.h"

#include "actions/ActScript.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

void ClipAction::ImportFrom(SwfStream& stream, bool wide) {
  EventFlags = wide ? stream.ReadLong() : stream.ReadWord();
  // The script's End action ends the record; the size is not used to position the stream.
  auto size = static_cast<int32_t>(stream.ReadLong());
  if (wide && (EventFlags & ClipEvent_KeyPress) && size > 0) {
    // Players play records that end before their key code.
    if (stream.Remaining() <= 0) return Warning("ClipAction.ImportFrom:record ends before its key code");
    KeyCode = stream.ReadByte();
    --size;
  }
  if (size > 0) script_.ImportFrom(stream);
}

void ClipAction::ExportTo(SwfStream& stream, bool wide) {
  // The narrow form keeps the low 16 bits; ClipEvent_KeyPress lies above them and is dropped.
  if (wide) stream.WriteLong(EventFlags);
  else stream.WriteWord(static_cast<uint16_t>(EventFlags));
  const int32_t p = stream.Pos();
  // Holds the place of the size, which is known only after the script is written.
  stream.WriteLong(0);
  if (wide && (EventFlags & ClipEvent_KeyPress)) stream.WriteByte(KeyCode);
  script_.ExportTo(stream);
  const int32_t n = stream.Pos();
  stream.SetPos(p);
  // The size leaves out its own four bytes: with p = 101 and n = 115 it is 10, key code included.
  stream.WriteLong(static_cast<uint32_t>(n - p - 4));
  stream.SetPos(n);
}

uint32_t ClipActionList::OrFlags() const {
  uint32_t all = 0;
  for (const ClipAction& action : Actions) all |= action.EventFlags;
  return all;
}

void ClipActionList::ImportFrom(SwfStream& stream, bool wide) {
  *this = ClipActionList();
  Reserved = stream.ReadWord();
  if (Reserved != 0) Warning("ClipActionList.ImportFrom:Unkown<>0");
  const uint32_t all = wide ? stream.ReadLong() : stream.ReadWord();
  auto atEnd = [&] {
    if (!wide) return stream.ExamineWord() == 0;
    const int32_t at = stream.Pos();
    const uint32_t flags = stream.ReadLong();
    stream.SetPos(at);
    return flags == 0;
  };
  for (;;) {
    // The list's end flags may be missing at the end of the data.
    if (stream.Remaining() < (wide ? 4 : 2)) {
      Warning("ClipActionList.ImportFrom:clip actions cut short");
      break;
    }
    if (atEnd()) {
      stream.SetPos(stream.Pos() + (wide ? 4 : 2));
      break;
    }
    ClipAction action;
    try {
      action.ImportFrom(stream, wide);
    } catch (const std::exception&) {
      ErrorContinue("ClipActsList.ImportFrom:error importing ClipActions");
      return;  // what follows a record that failed would be read out of step
    }
    Actions.push_back(std::move(action));
  }
  if (all != OrFlags()) Warning("ClipActLst.ImportFrom:or'd flags changed");
}

void ClipActionList::ExportTo(SwfStream& stream, bool wide) {
  stream.WriteWord(Reserved);
  if (wide) stream.WriteLong(OrFlags());
  else stream.WriteWord(static_cast<uint16_t>(OrFlags()));
  for (ClipAction& action : Actions) action.ExportTo(stream, wide);
  if (wide) stream.WriteLong(0);
  else stream.WriteWord(0);
}

}  // namespace lf
