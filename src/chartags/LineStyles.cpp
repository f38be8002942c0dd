// Line styles.
#include "chartags/LineStyles.h"

#include "chartags/FillStyles.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

// Carries line styles between a stream and memory in both their forms. A list reads its count and
// hands its Style2 to each style, which then decides whether a head follows the width and whether
// a fill stands in place of the colour. Export takes the same order from the flags kept at
// reading.
void LineStyle2Head::ImportFrom(SwfStream& s) {
  Flags1 = s.ReadByte();
  Flags2 = s.ReadByte();
  // The limit is in the data only when the join bits of Flags1 equal 2, so the flags must come
  // first.
  if (HasMiterLimit()) MiterLimit = s.ReadWord();
}

void LineStyle2Head::ExportTo(SwfStream& s) const {
  s.WriteByte(Flags1);
  s.WriteByte(Flags2);
  if (HasMiterLimit()) s.WriteWord(MiterLimit);
}

void LineStyle::ImportFrom(SwfStream& s, lf::Dict* dict, bool style2) {
  Style2 = style2;
  Width = s.ReadWord();
  if (Style2) Head.ImportFrom(s);
  if (!HasFill()) return Color.ImportFrom(s);
  // Only looked at, not consumed: the fill's own import starts at this byte.
  const uint8_t type = s.ExamineByte();
  Fill = FillStyle::OfType(type, true);
  if (!Fill && Version8FillBase(type)) Fill = FillStyle::OfType(Version8FillBase(type), true);
  if (!Fill) CriticalError("LineStyleX.ImportFrom:unknown fill type");
  Fill->ImportFrom(s, dict);
}

void LineStyle::ExportTo(SwfStream& s) {
  s.WriteWord(Width);
  if (Style2) Head.ExportTo(s);
  if (HasFill() && Fill) Fill->ExportTo(s);
  else Color.ExportTo(s);
}

void LineStyle::ExportPreTagsTo(SwfStream& s) const {
  if (HasFill() && Fill) Fill->ExportPreTagsTo(s);
}

void LineStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Styles.clear();
  ReadItems(s, Styles, ReadStyleCount(s), "LineStyleXList.ImportFrom:Error importing style",
            LineStyle(HasAlpha), [&](LineStyle& style) { style.ImportFrom(s, dict, Style2); });
}

void LineStyleList::ExportPreTagsTo(SwfStream& s) const {
  for (const LineStyle& style : Styles) style.ExportPreTagsTo(s);
}

void LineStyleList::ExportTo(SwfStream& s) {
  // Comes before the count is written, so that the count matches the styles that follow.
  CutToLimit(Styles, 32767, "LineStyleXList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (LineStyle& style : Styles) style.ExportTo(s);
}

}  // namespace lf
