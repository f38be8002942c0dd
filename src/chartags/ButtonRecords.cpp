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


void ButtonRecord::Clear() {
  ButtonStates = 0;
  Character.Clear();
  PlaceDepth = 0;
  PlaceMatrix = SwfMatrix();
}

void ButtonRecord::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  Dict = dict;
  ButtonStates = s.ReadByte();
  Character.ReadFrom(s, dict);
  PlaceDepth = s.ReadWord();
  PlaceMatrix.ImportFrom(s);
}

void ButtonRecord::ExportTo(SwfStream& s) {
  s.WriteByte(ButtonStates);
  Character.WriteTo(s, Dict, "ButRec.ExportTo:recovering ButtonID");
  s.WriteWord(PlaceDepth);
  PlaceMatrix.ExportTo(s);
}

void ButtonRecord::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(Character.Key, s);
}

void ButtonRecord::ExportAsPo2Tag(SwfStream& s) {
  auto* two = dynamic_cast<Button2Record*>(this);
  ExportPreTagsTo(s);
  Owned<SwfStream> body = MakeOwned<SwfStream>();
  body->WriteByte(two ? 14 : 6);
  body->WriteWord(PlaceDepth);
  Character.WriteTo(*body, Dict, std::string(Name()) + ".ExportAsPo2Tag:recovering ButtonID");
  PlaceMatrix.ExportTo(*body);
  if (two) two->ColorTransform.ExportTo(*body);
  WriteTagRecord(s, TagID_PlaceObject2, *body);
}

void ButtonRecord::GetBounds(SwfRect& rect) { PlacedBounds(Dict, Character.Key, &PlaceMatrix, rect); }


void Button2Record::Clear() {
  ButtonRecord::Clear();
  ColorTransform.Reset();
  Extra.clear();
}

bool Button2Record::HasExtra() const { return Dict && Dict->Version() >= 8; }

void Button2Record::ImportFrom(SwfStream& s, lf::Dict* dict) {
  ButtonRecord::ImportFrom(s, dict);
  ColorTransform.ImportFrom(s);
  if (!HasExtra()) return;
  if (ButtonStates & 0x10) ReadFilterList(s, Extra);
  if (ButtonStates & 0x20) Extra.push_back(s.ReadByte());
}

void Button2Record::ExportTo(SwfStream& s) {
  ButtonRecord::ExportTo(s);
  ColorTransform.ExportTo(s);
  if (HasExtra()) s.WriteBytes(Extra.data(), static_cast<int32_t>(Extra.size()));
}

ButtonRecordList::ButtonRecordList() {
  SetGrowBy(16);
}

void ButtonRecordList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  while (s.ExamineByte() != 0) {
    Child<ButtonRecord> record(NewRecord());
    try {
      record->ImportFrom(s, dict);
    } catch (const std::exception&) {
      ErrorContinue(ImportError());
      return;  // what follows a record that failed would be read out of step
    }
    AddNew(std::move(record));
  }
  s.ReadByte();
}

void ButtonRecordList::ExportTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportTo(s);
  s.WriteByte(0);
}

void ButtonRecordList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportPreTagsTo(s);
}

}  // namespace lf
