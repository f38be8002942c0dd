// DefineButtonCxform.
#include "chartags/ButtonCXFormTag.h"

#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes a button's ID followed by one colour transform. Import keeps the ID as read and
// the button's key, and export hands both to ChrIDForWrite to get the ID it writes.
DefineButtonCXFormTag::DefineButtonCXFormTag() {
  TagID = TagID_DefineButtonCXForm;
}

void DefineButtonCXFormTag::Clear() {
  Tag::Clear();
  ButtonID = -1;
  ButtonColorTransform.Reset();
}

void DefineButtonCXFormTag::ImportBodyFrom(SwfStream& s, int32_t) {
  ChrRef button;
  button.ReadFrom(s, Dict);
  ButtonID = button.ID;
  SetRelKey(button.Key);
  ButtonColorTransform.ImportFrom(s);
}

void DefineButtonCXFormTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(ChrIDForWrite(Dict, RelKey(), ButtonID, "DefineButtonCXFormTag.ExportBodyTo:recovering Button ID"));
  ButtonColorTransform.ExportTo(s);
}

}  // namespace lf
