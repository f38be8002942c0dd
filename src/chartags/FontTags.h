// Fonts: DefineFont, DefineFont2 and DefineFont3 are written back as read (only their ID is
// rewritten); their glyphs, name and tables are parsed to be looked at. DefineFontInfo belongs to
// its font.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chartags/Shapes.h"
#include "foundation/WordList.h"
#include "movie/RelatedTag.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {


// DefineFontInfo and DefineFontInfo2: the font's ID (RelatedID), then the raw body.
class DefineFontInfoTag final : public RelatedTag {
 public:
  DefineFontInfoTag();
  // The name at the start of the raw body; "???" when the body is too short for it.
  std::string GetFontName() const;

 protected:
  std::string RecoveringText() const override { return "DefineFontInfoTag.ExportBodyTo:recovering FontID"; }
};

// What both font kinds share: the raw body, the glyphs, the font info written after them.
class FontTag : public Tag {
 public:
  FontTag();
  void Clear() override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPostTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;
  int32_t GlyphCount() const { return static_cast<int32_t>(Glyphs.size()); }
  // The glyph at no, from 1.
  ShapeRecordList& Glyph(int32_t no) { return Glyphs[static_cast<size_t>(no - 1)]; }

  Child<SwfStream> Body;  // every byte after the font ID
  std::vector<ShapeRecordList> Glyphs;

 protected:
  // Keeps the body and parses a copy of it, so that nothing parsed can change what is written.
  void ImportFont(SwfStream& stream, int32_t length, const std::function<void(SwfStream&)>& parse);
  // Reads glyphs one after another; a glyph that fails is dropped with the warning.
  void ReadGlyphs(SwfStream& body, int32_t count, const char* failure);
};

class DefineFontTag final : public FontTag {
 public:
  DefineFontTag();
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;

 private:
  void Parse(SwfStream& body);
};

class DefineFont2Tag final : public FontTag {
 public:
  DefineFont2Tag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;

  uint16_t FontFlags = 0;  // low byte: the flags (0x80 HasLayout, 0x08 WideOffsets, 0x04 WideCodes)
  std::string FontName;
  Child<WordList> CodeTable;
  uint16_t Ascent = 0, Descent = 0, Leading = 0;
  Child<WordList> Advances;
  ModelVector<SwfRect> Bounds;
  Child<WordList> Kerning;  // code 1, code 2, adjustment

 private:
  void Parse(SwfStream& body);
};

}  // namespace lf
