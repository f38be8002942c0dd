// Text records of DefineText: glyph records (indices and advances) and style records (font,
// colour, offsets, height).
#pragma once

#include "foundation/ModelVector.h"
#include "foundation/ObjList.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"

namespace lf {

class Dict;
class SwfStream;

class TextRecord : public BaseObj {
 public:
  virtual void ImportFrom(SwfStream& stream, lf::Dict* dict, int glyphBits, int advanceBits, bool highCount) = 0;
  virtual void ExportTo(SwfStream& stream, int glyphBits, int advanceBits) = 0;
  virtual void ExportPreTagsTo(SwfStream&) {}
  virtual void CalcBits(int&, int&) const {}
};

class GlyphRecord final : public TextRecord {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int glyphBits, int advanceBits, bool highCount) override;
  void ExportTo(SwfStream& stream, int glyphBits, int advanceBits) override;
  void CalcBits(int& glyphBits, int& advanceBits) const override;

  struct Glyph {
    int32_t index;
    int32_t advance;
  };
  ModelVector<Glyph> Entries;
};

enum TextStyleFlags : uint8_t { HasXOffset = 0x01, HasYOffset = 0x02, HasColor = 0x04, HasFont = 0x08 };

class TextStyleRecord final : public TextRecord {
 public:
  explicit TextStyleRecord(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int glyphBits, int advanceBits, bool highCount) override;
  void ExportTo(SwfStream& stream, int glyphBits, int advanceBits) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  const bool HasAlpha;
  uint8_t Flags = 0;
  ChrRef Font;
  SwfColor TextColor{HasAlpha};
  uint16_t XOffset = 0;
  uint16_t YOffset = 0;
  uint16_t TextHeight = 0;
  lf::Dict* Dict = nullptr;
};

class TextRecordList final : public ObjList {
 public:
  explicit TextRecordList(bool hasAlpha) : HasAlpha(hasAlpha) { SetGrowBy(16); }
  TextRecord* Record(int32_t no) const { return Get<TextRecord>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  // Makes the records writable as read back: a style record is always followed by glyphs, so two
  // in a row (one between them failed to read) become one, and a record of more than 127 glyphs
  // gets an empty style record before it when it has none.
  void Settle();
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

  const bool HasAlpha;

 private:
  void ImportRecords(SwfStream& stream, lf::Dict* dict);
};

}  // namespace lf
