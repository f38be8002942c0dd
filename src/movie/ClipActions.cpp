// Clip action records.
#include "movie/ClipActions.h"

#include "actions/ActScript.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes clip event handlers as records of a flags word, a 32-bit size and a script,
// with a zero word after the last. The list makes one ClipAction per record, and the combined
// flags are computed from the actions on export, not kept from the file.
void ClipAction::Init() {
  BaseObj::Init();
  ObjID = ObjID_ClipAction;
  Script = NewObj<ActScript>(this);
}

void ClipAction::Clear() {
  EventFlags = 0;
  Script->Clear();
}

void ClipAction::Done() {
  FreeObj(Script, this);
  BaseObj::Done();
}

void ClipAction::ImportFrom(SwfStream& stream) {
  Clear();
  EventFlags = stream.ReadWord();
  // The script's End action ends the record; the size is not used to position the stream.
  const auto size = static_cast<int32_t>(stream.ReadLong());
  if (size > 0) Script->ImportFrom(stream);
}

void ClipAction::ExportTo(SwfStream& stream) {
  stream.WriteWord(EventFlags);
  const int32_t p = stream.Pos();
  stream.WriteLong(0);
  Script->ExportTo(stream);
  const int32_t n = stream.Pos();
  stream.SetPos(p);
  // The size is known only after the script is written, so it is filled in afterwards and leaves
  // out its own 4 bytes: with p = 100 and n = 114 it is 10.
  stream.WriteLong(static_cast<uint32_t>(n - p - 4));
  stream.SetPos(n);
}

void ClipActionList::Init() {
  ObjList::Init();
  ObjID = ObjID_ClipActionList;
  SetGrowBy(16);
}

void ClipActionList::Clear() {
  ObjList::Clear();
  Unkown = 0;
}

uint16_t ClipActionList::OrFlags() const {
  uint16_t all = 0;
  for (int32_t i = 1; i <= Count(); ++i) all |= Action(i)->EventFlags;
  return all;
}

void ClipActionList::ImportFrom(SwfStream& stream) {
  Clear();
  Unkown = stream.ReadWord();
  if (Unkown != 0) Warning("ClipActionList.ImportFrom:Unkown<>0");
  const uint16_t all = stream.ReadWord();
  // The word is only looked at, because a nonzero one is the flags word that
  // ClipAction::ImportFrom reads itself.
  while (stream.ExamineWord() != 0) {
    auto* action = NewObj<ClipAction>(this);
    try {
      action->ImportFrom(stream);
    } catch (const std::exception&) {
      // The half-read action is not in the list yet, so it must be freed here.
      FreeObj(action, this);
      ErrorContinue("ClipActsList.ImportFrom:error importing ClipActions");
      continue;
    }
    AddObj(action);
  }
  // Steps over the zero word that ended the loop without being consumed.
  stream.SetPos(stream.Pos() + 2);
  if (all != OrFlags()) Warning("ClipActLst.ImportFrom:or'd flags changed");
}

void ClipActionList::ExportTo(SwfStream& stream) {
  stream.WriteWord(Unkown);
  stream.WriteWord(OrFlags());
  for (int32_t i = 1; i <= Count(); ++i) Action(i)->ExportTo(stream);
  stream.WriteWord(0);
}

}  // namespace lf
