// Button character tags.
#include "chartags/ButtonTags.h"

#include "actions/ActScript.h"
#include "chartags/ButtonConditions.h"
#include "chartags/ButtonRecords.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes both button kinds, and what must surround them in the movie. The characters in
// the records and what the button's sound tag depends on go out before the button, its colour
// transform and sound tags after it. Bounds come from the records, which each kind supplies
// through Records().
void ButtonTag::ExportPreTagsTo(SwfStream& s) {
  Records()->ExportPreTagsTo(s);
  if (Dict) Dict->ExportRelatedPreTagTo(TagID_DefineButtonSound, GetChrKey(), false, s);
}

void ButtonTag::ExportPostTagsTo(SwfStream& s) {
  if (!Dict) return;
  Dict->ExportRelatedTagTo(TagID_DefineButtonCXForm, GetChrKey(), false, s);
  Dict->ExportRelatedTagTo(TagID_DefineButtonSound, GetChrKey(), false, s);
}

void ButtonTag::GetBounds(SwfRect& rect) {
  const ButtonRecordList* records = Records();
  if (records->Count() == 0) return rect.SetMinimal();
  // Starts from the first record's own rectangle, so that nothing but the records counts in the
  // union.
  records->Record(1)->GetBounds(rect);
  SwfRect scratch;
  for (int32_t i = 2; i <= records->Count(); ++i) {
    records->Record(i)->GetBounds(scratch);
    rect.Union(&scratch);
  }
}

DefineButtonTag::DefineButtonTag() {
  TagID = TagID_DefineButton;
}

void DefineButtonTag::Clear() {
  ButtonTag::Clear();
  RecordList.Records.clear();
  actions_.Clear();
}

void DefineButtonTag::ImportBodyFrom(SwfStream& s, int32_t length) {
  const int32_t start = s.Pos();
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  RecordList.ImportFrom(s, Dict);
  // The script gets what the ID and records left of the body: with a length of 60 and 22 bytes
  // read so far, 38.
  actions_.ImportFrom(s, length - (s.Pos() - start));
}

void DefineButtonTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  RecordList.ExportTo(s);
  actions_.ExportTo(s);
}

DefineButton2Tag::DefineButton2Tag() {
  TagID = TagID_DefineButton2;
}

void DefineButton2Tag::Clear() {
  ButtonTag::Clear();
  TrackAsMenu = 0;
  RecordList.Records.clear();
  Conditions.Records.clear();
}

void DefineButton2Tag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  TrackAsMenu = s.ReadByte();
  const uint16_t actionOffset = s.ReadWord();
  RecordList.ImportFrom(s, Dict);
  // The offset only says whether conditions follow; they start where the records end.
  if (actionOffset != 0) Conditions.ImportFrom(s);
}

void DefineButton2Tag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  s.WriteByte(TrackAsMenu);
  // The offset is known only once the records are written, so a zero holds its place. With no
  // conditions the zero stays, which import takes as none following.
  const int32_t p = s.Pos();
  s.WriteWord(0);
  RecordList.ExportTo(s);
  if (Conditions.Count() == 0) return;
  const int32_t end = s.Pos();
  if (end - p > 65535) CriticalError("DefineButton2Tag.ExportBodyTo:ActionOffset>65535");
  s.SetPos(p);
  // Counted from the offset field itself, its own two bytes included: a field at 10 and records
  // ending at 50 give 40.
  s.WriteWord(static_cast<uint16_t>(end - p));
  // Back to the end, or the conditions would overwrite the records.
  s.SetPos(end);
  Conditions.ExportTo(s);
}

}  // namespace lf
