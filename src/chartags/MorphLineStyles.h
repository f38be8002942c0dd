// Morph line styles: start and end widths and colours; in DefineMorphShape2, the second form:
// caps, joins and flags, a miter limit, and a morph fill style instead of the colours when asked.
#pragma once

#include <optional>
#include <vector>

#include "chartags/LineStyles.h"
#include "chartags/MorphFillStyles.h"
#include "swfstream/SwfColor.h"

namespace lf {

class Dict;
class SwfStream;

struct MorphLineStyle {
  // The second form of a DefineMorphShape2 when style2.
  void ImportFrom(SwfStream& stream, lf::Dict* dict, bool style2);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  uint16_t StartWidth = 0;
  uint16_t EndWidth = 0;
  SwfColor StartColor{true};
  SwfColor EndColor{true};
  // The second form only.
  bool Style2 = false;
  LineStyle2Head Head;
  std::optional<MorphFillStyle> Fill;

  bool HasFill() const { return Style2 && Head.HasFill(); }
};

class MorphLineStyleList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Styles.size()); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict = nullptr);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  bool Style2 = false;  // a DefineMorphShape2's; set before reading
  std::vector<MorphLineStyle> Styles;
};

}  // namespace lf
