// Morph line styles: start and end widths and colours; in DefineMorphShape2, the second form:
// caps, joins and flags, a miter limit, and a morph fill style instead of the colours when asked.
#pragma once

#include "chartags/LineStyles.h"
#include "chartags/MorphFillStyles.h"
#include "foundation/ObjList.h"
#include "swfstream/SwfColor.h"

namespace lf {

class Dict;
class SwfStream;

class MorphLineStyle final : public BaseObj {
 public:
  MorphLineStyle();
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict = nullptr);
  void ExportTo(SwfStream& stream) const;
  void ExportPreTagsTo(SwfStream& stream);

  uint16_t StartWidth = 0;
  uint16_t EndWidth = 0;
  SwfColor StartColor;
  SwfColor EndColor;
  // The second form only: set before reading.
  bool Style2 = false;
  LineStyle2Head Head;
  Child<MorphFillStyle> Fill;

  bool HasFill() const { return Style2 && Head.HasFill(); }
};

class MorphLineStyleList final : public ObjList {
 public:
  MorphLineStyleList();
  MorphLineStyle* Style(int32_t no) const { return Get<MorphLineStyle>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict = nullptr);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

  bool Style2 = false;  // a DefineMorphShape2's; set before reading
};

}  // namespace lf
