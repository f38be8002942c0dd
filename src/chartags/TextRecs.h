// Text records of DefineText: glyph records (indices and advances) and style records (font,
// colour, offsets, height), plain values.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "foundation/ModelVector.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"

namespace lf {

class Dict;
class SwfStream;

struct GlyphRecord {
  void ImportFrom(SwfStream& stream, int glyphBits, int advanceBits, bool highCount);
  void ExportTo(SwfStream& stream, int glyphBits, int advanceBits);
  void CalcBits(int& glyphBits, int& advanceBits) const;

  struct Glyph {
    int32_t index;
    int32_t advance;
  };
  ModelVector<Glyph> Entries;
};

enum TextStyleFlags : uint8_t { HasXOffset = 0x01, HasYOffset = 0x02, HasColor = 0x04, HasFont = 0x08 };

struct TextStyleRecord {
  explicit TextStyleRecord(bool hasAlpha) : TextColor(hasAlpha) {}
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream) const;
  void ExportPreTagsTo(SwfStream& stream) const;

  uint8_t Flags = 0;
  ChrRef Font;
  SwfColor TextColor;  // with alpha in a DefineText2
  uint16_t XOffset = 0;
  uint16_t YOffset = 0;
  uint16_t TextHeight = 0;
  lf::Dict* Dict = nullptr;
};

using TextRecord = std::variant<GlyphRecord, TextStyleRecord>;

class TextRecordList {
 public:
  explicit TextRecordList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  // Makes the records writable as read back: a style record is always followed by glyphs, so two
  // in a row (one between them failed to read) become one, and a record of more than 127 glyphs
  // gets an empty style record before it when it has none.
  void Settle();
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  const bool HasAlpha;
  std::vector<TextRecord> Records;

 private:
  void ImportRecords(SwfStream& stream, lf::Dict* dict);
};

}  // namespace lf
