// Line styles: a width and a colour; in DefineShape4, the second form: caps, joins and flags, a
// miter limit, and a fill style instead of the colour when asked.
#pragma once

#include "chartags/FillStyles.h"
#include "foundation/ObjList.h"
#include "swfstream/SwfColor.h"

namespace lf {

class Dict;
class SwfStream;

// What the second line-style form adds before its colour or fill, in line and morph line styles.
struct LineStyle2Head {
  uint8_t Flags1 = 0, Flags2 = 0;  // start cap, join, has fill, no h/v scale, hinting | no close, end cap
  uint16_t MiterLimit = 0;        // with the miter join

  bool HasMiterLimit() const { return ((Flags1 >> 4) & 3) == 2; }
  bool HasFill() const { return Flags1 & 0x08; }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
};

class LineStyle final : public BaseObj {
 public:
  explicit LineStyle(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict = nullptr);
  void ExportTo(SwfStream& stream) const;
  void ExportPreTagsTo(SwfStream& stream);

  const bool HasAlpha;
  uint16_t Width = 0;
  SwfColor Color{HasAlpha};
  // The second form only: set before reading.
  bool Style2 = false;
  LineStyle2Head Head;
  Child<FillStyle> Fill;  // with the has-fill flag, instead of Color

  bool HasFill() const { return Style2 && Head.HasFill(); }
};

class LineStyleList final : public ObjList {
 public:
  explicit LineStyleList(bool hasAlpha) : HasAlpha(hasAlpha) { SetGrowBy(16); }
  LineStyle* Style(int32_t no) const { return Get<LineStyle>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict = nullptr);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

  const bool HasAlpha;
  bool Style2 = false;  // the styles of a DefineShape4; set before reading
};

}  // namespace lf
