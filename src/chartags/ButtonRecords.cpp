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

// Reads and writes button records one by one and as a list closed by a zero byte. A record's
// layout depends on Button2 and, through HasExtra, on the dictionary's version, so import and
// export must test the same conditions in the same order. A record can also be written on its own
// as a placed character.
bool ButtonRecord::HasExtra() const { return Dict && Dict->Version() >= 8; }

void ButtonRecord::ImportFrom(SwfStream& s, lf::Dict* dict) {
  *this = ButtonRecord(Button2);
  // Must be set before HasExtra is asked below: with no dictionary, the filters and blend mode are
  // not read.
  Dict = dict;
  ButtonStates = s.ReadByte();
  Character.ReadFrom(s, dict);
  PlaceDepth = s.ReadWord();
  PlaceMatrix.ImportFrom(s);
  if (!Button2) return;
  ColorTransform.ImportFrom(s);
  if (!HasExtra()) return;
  // The filter list comes before the blend mode byte, and both land in Extra as raw bytes, so
  // export writes them back without parsing.
  if (ButtonStates & 0x10) ReadFilterList(s, Extra);
  if (ButtonStates & 0x20) Extra.push_back(s.ReadByte());
}

void ButtonRecord::ExportTo(SwfStream& s) const {
  s.WriteByte(ButtonStates);
  Character.WriteTo(s, Dict, "ButRec.ExportTo:recovering ButtonID");
  s.WriteWord(PlaceDepth);
  PlaceMatrix.ExportTo(s);
  if (!Button2) return;
  ColorTransform.ExportTo(s);
  if (HasExtra()) s.WriteBytes(Extra.data(), static_cast<int32_t>(Extra.size()));
}

void ButtonRecord::ExportPreTagsTo(SwfStream& s) const {
  if (Dict) Dict->ExportVirtualTagTo(Character.Key, s);
}

void ButtonRecord::ExportAsPo2Tag(SwfStream& s) const {
  ExportPreTagsTo(s);
  Owned<SwfStream> body = MakeOwned<SwfStream>();
  // The flags of what follows the depth: 2 for the character, 4 for the matrix and 8 for the
  // colour transform, so 14 with a transform and 6 without.
  body->WriteByte(Button2 ? 14 : 6);
  body->WriteWord(PlaceDepth);
  Character.WriteTo(*body, Dict, std::string(Button2 ? "ButRec2" : "ButRec") + ".ExportAsPo2Tag:recovering ButtonID");
  PlaceMatrix.ExportTo(*body);
  if (Button2) ColorTransform.ExportTo(*body);
  WriteTagRecord(s, TagID_PlaceObject2, *body);
}

void ButtonRecord::GetBounds(SwfRect& rect) const { PlacedBounds(Dict, Character.Key, &PlaceMatrix, rect); }

int32_t ButtonRecordList::IndexOf(const ButtonRecord* record) const {
  // Found by address, not by content: a copy of a record gives 0, and so does null.
  if (record < Records.data() || record >= Records.data() + Records.size()) return 0;
  return static_cast<int32_t>(record - Records.data()) + 1;
}

void ButtonRecordList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Records.clear();
  // Only looks at the byte, since for a record it is the states byte that its own import reads.
  while (s.ExamineByte() != 0) {
    ButtonRecord record(Button2);
    try {
      record.ImportFrom(s, dict);
    } catch (const std::exception&) {
      ErrorContinue(Button2 ? "ButRec2List.ImportFrom:error importing ButtonRecord2"
                            : "ButRecList.ImportFrom:error importing ButtonRecord");
      return;  // what follows a record that failed would be read out of step
    }
    Records.push_back(std::move(record));
  }
  s.ReadByte();
}

void ButtonRecordList::ExportTo(SwfStream& s) const {
  for (const ButtonRecord& record : Records) record.ExportTo(s);
  s.WriteByte(0);
}

void ButtonRecordList::ExportPreTagsTo(SwfStream& s) const {
  for (const ButtonRecord& record : Records) record.ExportPreTagsTo(s);
}

}  // namespace lf
