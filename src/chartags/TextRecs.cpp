// Text records.
#include "chartags/TextRecs.h"

#include <algorithm>

#include "chartags/NewTextRec.h"
#include "foundation/ErrorManager.h"
#include "foundation/Long2List.h"
#include "movie/Dict.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes the text of a static text tag as a list of two kinds of record: styles, and
// runs of glyphs drawn with them. The list reads the two bit widths and tells the kinds apart by
// the top bit of the next byte and by what came before. After an import, complete or not, Settle
// repairs the sequence so that it can be written and read back the same way. Export first measures
// all records for common widths, then writes them and a zero byte.
TextRec* NewTextRec(bool styleRecord, BaseObj* parent, bool hasAlpha) {
  if (styleRecord) return NewObj<TextRec1X>(parent, hasAlpha);
  return NewObj<TextRec0>(parent);
}

void TextRec0::Init() {
  TextRec::Init();
  ObjID = ObjID_TextRec0;
  Entries = MakeChild<Long2List>(this);
  Entries->SetGrowBy(64);
}

void TextRec0::Clear() { Entries->Clear(); }

void TextRec0::ImportFrom(SwfStream& s, lf::Dict*, int glyphBits, int advanceBits, bool highCount) {
  Clear();
  // The top bit counts only when the list says so: 0xC8 after a style record is 72 + 128 = 200
  // glyphs.
  const int count = (s.ReadByte() & 0x7F) + (highCount ? 128 : 0);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<int32_t>(s.ReadUBits(glyphBits));
    Entries->AddItem({index, s.ReadSBits(advanceBits)});
  }
  s.ByteAlign();
}

void TextRec0::ExportTo(SwfStream& s, int glyphBits, int advanceBits) {
  // The count has one byte, so a longer list is itself cut to 255 entries before the count is
  // written.
  if (Entries->Count() > 255) {
    ErrorContinue("TextRec0.ExportTo:Count>255");
    Entries->SetCapacity(255);
  }
  s.WriteByte(static_cast<uint8_t>(Entries->Count()));
  for (const Long2& e : Entries->Items()) {
    s.WriteNBits(static_cast<uint32_t>(e.a), glyphBits);
    s.WriteNBits(static_cast<uint32_t>(e.b), advanceBits);
  }
  s.ByteAlign();
}

// Only raises the widths it is given, so that one pair passed through all records ends up fitting
// the largest entry. Advances are measured as signed, since they are read back with ReadSBits.
void TextRec0::CalcBits(int& glyphBits, int& advanceBits) const {
  for (const Long2& e : Entries->Items()) {
    glyphBits = std::max(glyphBits, CalcMinBits(e.a, false));
    advanceBits = std::max(advanceBits, CalcMinBits(e.b, true));
  }
}

void TextRec1X::Init() {
  TextRec::Init();
  ObjID = ObjID_TextRec1X;
  TextColor = MakeChild<SwfColor>(this, HasAlpha);
}

void TextRec1X::Clear() {
  Flags = 0;
  Font.Clear();
  TextColor->Clear();
  XOffset = YOffset = TextHeight = 0;
}

void TextRec1X::ImportFrom(SwfStream& s, lf::Dict* dict, int, int, bool) {
  Clear();
  // Kept for export, which needs it to write the font's ID and to export the font ahead of the
  // text.
  Dict = dict;
  Flags = s.ReadByte();
  if (Flags & HasFont) Font.ReadFrom(s, dict);
  if (Flags & HasColor) TextColor->ImportFrom(s);
  if (Flags & HasXOffset) XOffset = s.ReadWord();
  if (Flags & HasYOffset) YOffset = s.ReadWord();
  // The height depends on the font flag but stands after the offsets, so it can't be joined with
  // the font above.
  if (Flags & HasFont) TextHeight = s.ReadWord();
}

void TextRec1X::ExportTo(SwfStream& s, int, int) {
  s.WriteByte(Flags);
  if (Flags & HasFont) Font.WriteTo(s, Dict, "TextRec1X.ExportTo:recovering fontID");
  if (Flags & HasColor) TextColor->ExportTo(s);
  if (Flags & HasXOffset) s.WriteWord(XOffset);
  if (Flags & HasYOffset) s.WriteWord(YOffset);
  if (Flags & HasFont) s.WriteWord(TextHeight);
}

void TextRec1X::ExportPreTagsTo(SwfStream& s) {
  if ((Flags & HasFont) && Dict) Dict->ExportVirtualTagTo(Font.Key, s);
}

void TextRecXList::Init() {
  ObjList::Init();
  ObjID = ObjID_TextRecXList;
  SetGrowBy(16);
}

void TextRecXList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  // What was read is kept when the rest fails, so it must be writable then too.
  try {
    ImportRecords(s, dict);
  } catch (...) {
    Settle();
    throw;
  }
  Settle();
}

void TextRecXList::ImportRecords(SwfStream& s, lf::Dict* dict) {
  const int glyphBits = s.ReadByte();
  const int advanceBits = s.ReadByte();
  bool afterStyle = false;
  for (;;) {
    const uint8_t next = s.ExamineByte();
    if (next == 0) {
      s.ReadByte();
      return;
    }
    // A glyph count of 128 or more follows a style record: the top bit is then part of it.
    const bool highCount = (next & 0x80) && afterStyle;
    const bool style = (next & 0x80) && !afterStyle;
    TextRec* record = NewTextRec(style, this, HasAlpha);
    afterStyle = style;
    try {
      record->ImportFrom(s, dict, glyphBits, advanceBits, highCount);
    } catch (const std::exception&) {
      FreeObj(record, this);
      ErrorContinue("TextRecXList.ImportFrom:error importing text record");
      return;  // what follows a record that failed would be read out of step
    }
    AddObj(record);
  }
}

void TextRecXList::Settle() {
  for (int32_t i = 1; i <= Count(); ++i) {
    auto* style = dynamic_cast<TextRec1X*>(Record(i));
    auto* nextStyle = i < Count() ? dynamic_cast<TextRec1X*>(Record(i + 1)) : nullptr;
    if (style && nextStyle) {
      // What the next one does not set, it takes from this one.
      const uint8_t take = style->Flags & ~nextStyle->Flags & (HasFont | HasColor | HasXOffset | HasYOffset);
      if (take & HasFont) {
        nextStyle->Font = style->Font;
        nextStyle->TextHeight = style->TextHeight;
      }
      if (take & HasColor) nextStyle->TextColor->Assign(style->TextColor.get());
      if (take & HasXOffset) nextStyle->XOffset = style->XOffset;
      if (take & HasYOffset) nextStyle->YOffset = style->YOffset;
      nextStyle->Flags |= take;
      // Stepping back makes the loop meet the merged style again at this same number, so three or
      // more in a row also become one.
      DeleteObj(i--);
      continue;
    }
    const auto* glyphs = dynamic_cast<const TextRec0*>(Record(i));
    if (glyphs && glyphs->Entries->Count() > 127 && (i == 1 || !dynamic_cast<const TextRec1X*>(Record(i - 1)))) {
      auto* empty = static_cast<TextRec1X*>(NewTextRec(true, this, HasAlpha));
      // No field is set, so the style changes nothing, but the byte must not be 0, which would end
      // the list. It goes in before the glyphs, and i moves on with them so that they are not
      // visited twice.
      empty->Flags = 0x80;
      InsertObj(empty, i++);
    }
  }
}

void TextRecXList::ExportTo(SwfStream& s) {
  int glyphBits = 0, advanceBits = 0;
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->CalcBits(glyphBits, advanceBits);
  // Both widths come before any record, so every record has to be measured before the first is
  // written.
  s.WriteByte(static_cast<uint8_t>(glyphBits));
  s.WriteByte(static_cast<uint8_t>(advanceBits));
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportTo(s, glyphBits, advanceBits);
  s.WriteByte(0);
}

void TextRecXList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportPreTagsTo(s);
}

}  // namespace lf
