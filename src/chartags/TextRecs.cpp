// Text records.
#include "chartags/TextRecs.h"

#include <algorithm>

#include "chartags/MakeTextRecord.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfStream.h"

namespace lf {

Owned<TextRecord> MakeTextRecord(bool styleRecord, BaseObj* parent, bool hasAlpha) {
  if (styleRecord) return MakeChild<TextStyleRecord>(parent, hasAlpha);
  return MakeChild<GlyphRecord>(parent);
}

void GlyphRecord::Clear() { Entries.clear(); }

void GlyphRecord::ImportFrom(SwfStream& s, lf::Dict*, int glyphBits, int advanceBits, bool highCount) {
  Clear();
  const int count = (s.ReadByte() & 0x7F) + (highCount ? 128 : 0);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<int32_t>(s.ReadUBits(glyphBits));
    Entries.push_back({index, s.ReadSBits(advanceBits)});
  }
  s.ByteAlign();
}

void GlyphRecord::ExportTo(SwfStream& s, int glyphBits, int advanceBits) {
  if (Entries.size() > 255) {
    ErrorContinue("TextRec0.ExportTo:Count>255");
    Entries.resize(255);
  }
  s.WriteByte(static_cast<uint8_t>(Entries.size()));
  for (const Glyph& e : Entries) {
    s.WriteNBits(static_cast<uint32_t>(e.index), glyphBits);
    s.WriteNBits(static_cast<uint32_t>(e.advance), advanceBits);
  }
  s.ByteAlign();
}

void GlyphRecord::CalcBits(int& glyphBits, int& advanceBits) const {
  for (const Glyph& e : Entries) {
    glyphBits = std::max(glyphBits, CalcMinBits(e.index, false));
    advanceBits = std::max(advanceBits, CalcMinBits(e.advance, true));
  }
}

void TextStyleRecord::Clear() {
  Flags = 0;
  Font.Clear();
  TextColor.Clear();
  XOffset = YOffset = TextHeight = 0;
}

void TextStyleRecord::ImportFrom(SwfStream& s, lf::Dict* dict, int, int, bool) {
  Clear();
  Dict = dict;
  Flags = s.ReadByte();
  if (Flags & HasFont) Font.ReadFrom(s, dict);
  if (Flags & HasColor) TextColor.ImportFrom(s);
  if (Flags & HasXOffset) XOffset = s.ReadWord();
  if (Flags & HasYOffset) YOffset = s.ReadWord();
  if (Flags & HasFont) TextHeight = s.ReadWord();
}

void TextStyleRecord::ExportTo(SwfStream& s, int, int) {
  s.WriteByte(Flags);
  if (Flags & HasFont) Font.WriteTo(s, Dict, "TextRec1X.ExportTo:recovering fontID");
  if (Flags & HasColor) TextColor.ExportTo(s);
  if (Flags & HasXOffset) s.WriteWord(XOffset);
  if (Flags & HasYOffset) s.WriteWord(YOffset);
  if (Flags & HasFont) s.WriteWord(TextHeight);
}

void TextStyleRecord::ExportPreTagsTo(SwfStream& s) {
  if ((Flags & HasFont) && Dict) Dict->ExportVirtualTagTo(Font.Key, s);
}

void TextRecordList::ImportFrom(SwfStream& s, lf::Dict* dict) {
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

void TextRecordList::ImportRecords(SwfStream& s, lf::Dict* dict) {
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
    Child<TextRecord> record(MakeTextRecord(style, this, HasAlpha));
    afterStyle = style;
    try {
      record->ImportFrom(s, dict, glyphBits, advanceBits, highCount);
    } catch (const std::exception&) {
      ErrorContinue("TextRecXList.ImportFrom:error importing text record");
      return;  // what follows a record that failed would be read out of step
    }
    AddNew(std::move(record));
  }
}

void TextRecordList::Settle() {
  for (int32_t i = 1; i <= Count(); ++i) {
    auto* style = dynamic_cast<TextStyleRecord*>(Record(i));
    auto* nextStyle = i < Count() ? dynamic_cast<TextStyleRecord*>(Record(i + 1)) : nullptr;
    if (style && nextStyle) {
      // What the next one does not set, it takes from this one.
      const uint8_t take = style->Flags & ~nextStyle->Flags & (HasFont | HasColor | HasXOffset | HasYOffset);
      if (take & HasFont) {
        nextStyle->Font = style->Font;
        nextStyle->TextHeight = style->TextHeight;
      }
      if (take & HasColor) nextStyle->TextColor.Assign(&style->TextColor);
      if (take & HasXOffset) nextStyle->XOffset = style->XOffset;
      if (take & HasYOffset) nextStyle->YOffset = style->YOffset;
      nextStyle->Flags |= take;
      DeleteObj(i--);
      continue;
    }
    const auto* glyphs = dynamic_cast<const GlyphRecord*>(Record(i));
    if (glyphs && glyphs->Entries.size() > 127 && (i == 1 || !dynamic_cast<const TextStyleRecord*>(Record(i - 1)))) {
      Owned<TextStyleRecord> empty = MakeChild<TextStyleRecord>(this, HasAlpha);
      empty->Flags = 0x80;
      InsertNew(std::move(empty), i++);
    }
  }
}

void TextRecordList::ExportTo(SwfStream& s) {
  int glyphBits = 0, advanceBits = 0;
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->CalcBits(glyphBits, advanceBits);
  s.WriteByte(static_cast<uint8_t>(glyphBits));
  s.WriteByte(static_cast<uint8_t>(advanceBits));
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportTo(s, glyphBits, advanceBits);
  s.WriteByte(0);
}

void TextRecordList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportPreTagsTo(s);
}

}  // namespace lf
