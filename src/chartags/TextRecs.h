// Text records of DefineText: glyph records (indices and advances) and style records (font,
// colour, offsets, height).
#pragma once

#include "foundation/Long2List.h"
#include "foundation/ObjList.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"

namespace lf {

class Dict;
class SwfStream;

class TextRec : public BaseObj {
 public:
  virtual void ImportFrom(SwfStream& stream, lf::Dict* dict, int glyphBits, int advanceBits, bool highCount) = 0;
  virtual void ExportTo(SwfStream& stream, int glyphBits, int advanceBits) = 0;
  virtual void ExportPreTagsTo(SwfStream&) {}
  virtual void CalcBits(int&, int&) const {}
};

class TextRec0 final : public TextRec {
 public:
  void Init() override;
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int glyphBits, int advanceBits, bool highCount) override;
  void ExportTo(SwfStream& stream, int glyphBits, int advanceBits) override;
  void CalcBits(int& glyphBits, int& advanceBits) const override;

  Child<Long2List> Entries;  // (GlyphIndex, GlyphAdvance)
};

enum TextStyleFlags : uint8_t { HasXOffset = 0x01, HasYOffset = 0x02, HasColor = 0x04, HasFont = 0x08 };

class TextRec1X final : public TextRec {
 public:
  explicit TextRec1X(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int glyphBits, int advanceBits, bool highCount) override;
  void ExportTo(SwfStream& stream, int glyphBits, int advanceBits) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  const bool HasAlpha;
  uint8_t Flags = 0;
  ChrRef Font;
  Child<SwfColor> TextColor;
  uint16_t XOffset = 0;
  uint16_t YOffset = 0;
  uint16_t TextHeight = 0;
  lf::Dict* Dict = nullptr;
};

class TextRecXList final : public ObjList {
 public:
  explicit TextRecXList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  TextRec* Record(int32_t no) const { return Get<TextRec>(no); }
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
