// Text tags.
#include "chartags/TextTags.h"

#include "chartags/TextRecs.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes static and edit texts: a character ID, bounds, then the text's own fields.
// Static texts leave their content to the record list, while edit texts test flag bits for the
// optional fields. Each import and its export must keep the same field order.
DefineTextTag::DefineTextTag(bool hasAlpha) : HasAlpha(hasAlpha) {
  TagID = TagID_DefineText;
}

void DefineTextTag::Clear() {
  Tag::Clear();
  TextBounds.Clear();
  TextMatrix = SwfMatrix();
  TextRecords.Records.clear();
}

void DefineTextTag::ImportBodyFrom(SwfStream& s, int32_t) {
  // The unsigned word is passed on as a signed one, so 40000 becomes -25536; the cast in
  // ExportBodyTo makes it 40000 again.
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  TextBounds.ImportFrom(s);
  TextMatrix.ImportFrom(s);
  TextRecords.ImportFrom(s, Dict);
}

void DefineTextTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  TextBounds.ExportTo(s);
  TextMatrix.ExportTo(s);
  TextRecords.ExportTo(s);
}

void DefineTextTag::ExportPreTagsTo(SwfStream& s) { TextRecords.ExportPreTagsTo(s); }

void DefineTextTag::GetBounds(SwfRect& rect) { rect.Assign(&TextBounds); }

DefineEditTextTag::DefineEditTextTag() {
  TagID = TagID_DefineEditText;
  // The member starts as a default colour, so it is replaced here by one with alpha, which import
  // and export then use.
  TextColor = SwfColor(true);
}

void DefineEditTextTag::Clear() {
  Tag::Clear();
  Bounds.Clear();
  Flags = 0;
  Font.Clear();
  FontHeight = 0;
  TextColor.Clear();
  MaxLength = 0;
  Align = 0;
  LeftMargin = RightMargin = Indent = Leading = 0;
  VariableName.clear();
  InitialText.clear();
}

void DefineEditTextTag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  Bounds.ImportFrom(s);
  // The flags are kept whole and written back as read. A field whose bit is clear is neither read
  // nor reset here.
  Flags = s.ReadWord();
  if (Flags & ET_HasFont) {
    Font.ReadFrom(s, Dict);
    FontHeight = s.ReadWord();
  }
  if (Flags & ET_HasTextColor) TextColor.ImportFrom(s);
  // The fields do not follow the order of their bits: the maximum length (0x0002) comes after the
  // colour (0x0004).
  if (Flags & ET_HasMaxLength) MaxLength = s.ReadWord();
  if (Flags & ET_HasLayout) {
    Align = s.ReadByte();
    LeftMargin = s.ReadWord();
    RightMargin = s.ReadWord();
    Indent = s.ReadWord();
    Leading = s.ReadWord();
  }
  // The variable name has no flag and is there even when empty, unlike the initial text.
  VariableName = s.ReadString();
  if (Flags & ET_HasText) InitialText = s.ReadString();
}

void DefineEditTextTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  Bounds.ExportTo(s);
  s.WriteWord(Flags);
  if (Flags & ET_HasFont) {
    Font.WriteTo(s, Dict, "DefineEditTextTag.ExportBodyTo:recovering FontID");
    s.WriteWord(FontHeight);
  }
  if (Flags & ET_HasTextColor) TextColor.ExportTo(s);
  if (Flags & ET_HasMaxLength) s.WriteWord(MaxLength);
  if (Flags & ET_HasLayout) {
    s.WriteByte(Align);
    s.WriteWord(LeftMargin);
    s.WriteWord(RightMargin);
    s.WriteWord(Indent);
    s.WriteWord(Leading);
  }
  s.WriteString(VariableName);
  if (Flags & ET_HasText) s.WriteString(InitialText);
}

void DefineEditTextTag::ExportPreTagsTo(SwfStream& s) {
  if ((Flags & ET_HasFont) && Dict) Dict->ExportVirtualTagTo(Font.Key, s);
}

void DefineEditTextTag::GetBounds(SwfRect& rect) { rect.Assign(&Bounds); }

}  // namespace lf
