// Button records.
#include "chartags/ButtonRecords.h"

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/CXForm.h"
#include "swfstream/Filters.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes the records that say which characters a button shows. A list creates its
// records through NewRecord, so one loop serves both the plain kind and the kind with a colour
// transform. A record keeps the dictionary it was read with, because export, bounds and the tags
// written ahead of the button need it later. Import begins with Clear, so nothing from an earlier
// read is mixed in.
void ButRec::Init() {
  BaseObj::Init();
  ObjID = ObjID_ButRec;
  PlaceMatrix = MakeChild<SwfMatrix>(this);
}

void ButRec::Clear() {
  ButtonStates = 0;
  Character.Clear();
  PlaceDepth = 0;
  PlaceMatrix->Clear();
}

void ButRec::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  Dict = dict;
  ButtonStates = s.ReadByte();
  Character.ReadFrom(s, dict);
  PlaceDepth = s.ReadWord();
  PlaceMatrix->ImportFrom(s);
}

void ButRec::ExportTo(SwfStream& s) {
  s.WriteByte(ButtonStates);
  Character.WriteTo(s, Dict, "ButRec.ExportTo:recovering ButtonID");
  s.WriteWord(PlaceDepth);
  PlaceMatrix->ExportTo(s);
}

void ButRec::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(Character.Key, s);
}

void ButRec::ExportAsPo2Tag(SwfStream& s) {
  auto* two = dynamic_cast<ButRec2*>(this);
  ExportPreTagsTo(s);
  Owned<SwfStream> body = MakeOwned<SwfStream>();
  // The flags are 2 for a character plus 4 for a matrix, which makes 6; a ButRec2 adds 8 for its
  // colour transform, which makes 14. The fields must then follow in the order below.
  body->WriteByte(two ? 14 : 6);
  body->WriteWord(PlaceDepth);
  Character.WriteTo(*body, Dict, std::string(Name()) + ".ExportAsPo2Tag:recovering ButtonID");
  PlaceMatrix->ExportTo(*body);
  if (two) two->ColorTransform->ExportTo(*body);
  WriteTagRecord(s, TagID_PlaceObject2, *body);
}

void ButRec::GetBounds(SwfRect& rect) { PlacedBounds(Dict, Character.Key, PlaceMatrix.get(), rect); }

void ButRec2::Init() {
  ButRec::Init();
  ObjID = ObjID_ButRec2;
  ColorTransform = MakeChild<CXForm>(this, true);
}

void ButRec2::Clear() {
  ButRec::Clear();
  ColorTransform->Clear();
  Extra.clear();
}

bool ButRec2::HasExtra() const { return Dict && Dict->Version() >= 8; }

void ButRec2::ImportFrom(SwfStream& s, lf::Dict* dict) {
  ButRec::ImportFrom(s, dict);
  ColorTransform->ImportFrom(s);
  // Without a dictionary, or before version 8, the record ends at the colour transform and Extra
  // stays empty.
  if (!HasExtra()) return;
  // The filters come before the blend mode, and ExportTo writes Extra back in one piece. The two
  // state bits must go on matching what Extra holds, or a reader of the exported record falls out
  // of step.
  if (ButtonStates & 0x10) ReadFilterList(s, Extra);
  if (ButtonStates & 0x20) Extra.push_back(s.ReadByte());
}

void ButRec2::ExportTo(SwfStream& s) {
  ButRec::ExportTo(s);
  ColorTransform->ExportTo(s);
  if (HasExtra()) s.WriteBytes(Extra.data(), static_cast<int32_t>(Extra.size()));
}

void ButRecList::Init() {
  ObjList::Init();
  ObjID = ObjID_ButRecList;
  SetGrowBy(16);
}

void ButRecList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  // A record starts with its states byte, so a 0 in that place ends the list. The byte is only
  // looked at here, because the record reads it again as its own.
  while (s.ExamineByte() != 0) {
    ButRec* record = NewRecord();
    try {
      record->ImportFrom(s, dict);
    } catch (const std::exception&) {
      // The record has not been added to the list yet, so it is freed here; the records read
      // before it stay.
      FreeObj(record, this);
      ErrorContinue(ImportError());
      return;  // what follows a record that failed would be read out of step
    }
    AddObj(record);
  }
  s.ReadByte();
}

void ButRecList::ExportTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportTo(s);
  s.WriteByte(0);
}

void ButRecList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportPreTagsTo(s);
}

void ButRec2List::Init() {
  ButRecList::Init();
  ObjID = ObjID_ButRec2List;
}

}  // namespace lf
