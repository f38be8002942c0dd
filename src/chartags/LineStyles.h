// Line styles: a width and a colour; in DefineShape4, the second form: caps, joins and flags, a
// miter limit, and a fill style instead of the colour when asked.
#pragma once

#include <optional>
#include <vector>

#include "chartags/FillStyles.h"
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

struct LineStyle {
  explicit LineStyle(bool hasAlpha = false) : Color(hasAlpha) {}
  // The second form of a DefineShape4 when style2.
  void ImportFrom(SwfStream& stream, lf::Dict* dict, bool style2);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  uint16_t Width = 0;
  SwfColor Color;
  // The second form only.
  bool Style2 = false;
  LineStyle2Head Head;
  std::optional<FillStyle> Fill;  // with the has-fill flag, instead of Color

  bool HasFill() const { return Style2 && Head.HasFill(); }
};

class LineStyleList {
 public:
  explicit LineStyleList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  int32_t Count() const { return static_cast<int32_t>(Styles.size()); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict = nullptr);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  bool HasAlpha;
  bool Style2 = false;  // the styles of a DefineShape4; set before reading
  std::vector<LineStyle> Styles;
};

}  // namespace lf
