// Text records.
#include "chartags/TextRecs.h"

#include <algorithm>

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads, repairs and writes the records of a static text. Import reads two bit widths, then style
// and glyph records up to a zero byte, and settles the list so that it can be written back. Export
// works the widths out anew from the glyphs and writes the records in list order.
void GlyphRecord::ImportFrom(SwfStream& s, int glyphBits, int advanceBits, bool highCount) {
  Entries.clear();
  // The byte holds seven bits of count, and highCount gives the eighth back: 0x85 is 5 glyphs, or
  // 133 right after a style record.
  const int count = (s.ReadByte() & 0x7F) + (highCount ? 128 : 0);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<int32_t>(s.ReadUBits(glyphBits));
    Entries.push_back({index, s.ReadSBits(advanceBits)});
  }
  // The entries are packed bits, but the next record starts on a whole byte.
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

// The widths only grow here, so the caller starts both at 0 and passes the same pair through each
// record. Advances can be negative and are measured as signed, indices as unsigned.
void GlyphRecord::CalcBits(int& glyphBits, int& advanceBits) const {
  for (const Glyph& e : Entries) {
    glyphBits = std::max(glyphBits, CalcMinBits(e.index, false));
    advanceBits = std::max(advanceBits, CalcMinBits(e.advance, true));
  }
}

void TextStyleRecord::ImportFrom(SwfStream& s, lf::Dict* dict) {
  *this = TextStyleRecord(TextColor.HasAlpha);
  Dict = dict;
  Flags = s.ReadByte();
  if (Flags & HasFont) Font.ReadFrom(s, dict);
  if (Flags & HasColor) TextColor.ImportFrom(s);
  if (Flags & HasXOffset) XOffset = s.ReadWord();
  if (Flags & HasYOffset) YOffset = s.ReadWord();
  // The height depends on the font's flag but is stored after the offsets, so it cannot be read
  // together with the font.
  if (Flags & HasFont) TextHeight = s.ReadWord();
}

void TextStyleRecord::ExportTo(SwfStream& s) const {
  s.WriteByte(Flags);
  if (Flags & HasFont) Font.WriteTo(s, Dict, "TextRec1X.ExportTo:recovering fontID");
  if (Flags & HasColor) TextColor.ExportTo(s);
  if (Flags & HasXOffset) s.WriteWord(XOffset);
  if (Flags & HasYOffset) s.WriteWord(YOffset);
  if (Flags & HasFont) s.WriteWord(TextHeight);
}

void TextStyleRecord::ExportPreTagsTo(SwfStream& s) const {
  if ((Flags & HasFont) && Dict) Dict->ExportVirtualTagTo(Font.Key, s);
}

void TextRecordList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Records.clear();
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
    // The byte was only looked at so far, since any other value is the first byte of a record that
    // must read it itself.
    if (next == 0) {
      s.ReadByte();
      return;
    }
    // A glyph count of 128 or more follows a style record: the top bit is then part of it.
    const bool highCount = (next & 0x80) && afterStyle;
    const bool style = (next & 0x80) && !afterStyle;
    afterStyle = style;
    try {
      if (style) {
        TextStyleRecord record(HasAlpha);
        record.ImportFrom(s, dict);
        Records.emplace_back(std::move(record));
      } else {
        GlyphRecord record;
        record.ImportFrom(s, glyphBits, advanceBits, highCount);
        Records.emplace_back(std::move(record));
      }
    } catch (const std::exception&) {
      ErrorContinue("TextRecXList.ImportFrom:error importing text record");
      return;  // what follows a record that failed would be read out of step
    }
  }
}

void TextRecordList::Settle() {
  for (size_t i = 0; i < Records.size(); ++i) {
    auto* style = std::get_if<TextStyleRecord>(&Records[i]);
    auto* nextStyle = i + 1 < Records.size() ? std::get_if<TextStyleRecord>(&Records[i + 1]) : nullptr;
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
      Records.erase(Records.begin() + static_cast<std::ptrdiff_t>(i));
      // The merged style now stands at i, so it is looked at again and can merge with a third one.
      // At i = 0 the unsigned index wraps, and the loop's ++i brings it back to 0.
      --i;
      continue;
    }
    const auto* glyphs = std::get_if<GlyphRecord>(&Records[i]);
    // Written without a style before it, 130 glyphs would start with the byte 0x82, and its top
    // bit would make ImportRecords take it for a style record.
    if (glyphs && glyphs->Entries.size() > 127 && (i == 0 || !std::holds_alternative<TextStyleRecord>(Records[i - 1]))) {
      TextStyleRecord empty(HasAlpha);
      empty.Flags = 0x80;
      Records.insert(Records.begin() + static_cast<std::ptrdiff_t>(i), TextRecord(std::move(empty)));
      // The insert moved the glyph record to i + 1 and ended the use of the pointer to it; this
      // steps past it.
      ++i;
    }
  }
}

void TextRecordList::ExportTo(SwfStream& s) {
  // The widths stand before the records, so the glyphs are gone through once to measure and once
  // to write.
  int glyphBits = 0, advanceBits = 0;
  for (const TextRecord& r : Records)
    if (const auto* glyphs = std::get_if<GlyphRecord>(&r)) glyphs->CalcBits(glyphBits, advanceBits);
  s.WriteByte(static_cast<uint8_t>(glyphBits));
  s.WriteByte(static_cast<uint8_t>(advanceBits));
  for (TextRecord& r : Records) {
    if (auto* glyphs = std::get_if<GlyphRecord>(&r)) glyphs->ExportTo(s, glyphBits, advanceBits);
    else std::get<TextStyleRecord>(r).ExportTo(s);
  }
  s.WriteByte(0);
}

void TextRecordList::ExportPreTagsTo(SwfStream& s) const {
  for (const TextRecord& r : Records)
    if (const auto* style = std::get_if<TextStyleRecord>(&r)) style->ExportPreTagsTo(s);
}

}  // namespace lf
