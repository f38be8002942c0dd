// Morph line styles.
#include "chartags/MorphLineStyles.h"

#include "chartags/FillStyles.h"
#include "chartags/MorphFillStyles.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

// Carries morph line styles between a stream and memory, with start and end values side by side.
// The list passes its Style2 to each style; in the second form a head follows the widths, and its
// has-fill flag puts one morph fill in place of both colours.
void MorphLineStyle::ImportFrom(SwfStream& s, lf::Dict* dict, bool style2) {
  Style2 = style2;
  StartWidth = s.ReadWord();
  EndWidth = s.ReadWord();
  if (Style2) Head.ImportFrom(s);
  if (HasFill()) {
    // The byte stays in the stream, because the fill's import reads it again as its Type.
    const uint8_t type = s.ExamineByte();
    Fill = MorphFillStyle::OfType(type);
    // OfType does not know 0x13 or 0x43, so they are made as 0x12 and 0x42, whose layout they
    // share here.
    if (!Fill && Version8FillBase(type)) Fill = MorphFillStyle::OfType(Version8FillBase(type));
    if (!Fill) CriticalError("MorphLineStyle.ImportFrom:unknown fill type");
    // No colours follow a fill, so StartColor and EndColor keep the values they had.
    return Fill->ImportFrom(s, dict);
  }
  StartColor.ImportFrom(s);
  EndColor.ImportFrom(s);
}

void MorphLineStyle::ExportTo(SwfStream& s) {
  s.WriteWord(StartWidth);
  s.WriteWord(EndWidth);
  if (Style2) Head.ExportTo(s);
  if (HasFill() && Fill) return Fill->ExportTo(s);
  StartColor.ExportTo(s);
  EndColor.ExportTo(s);
}

void MorphLineStyle::ExportPreTagsTo(SwfStream& s) const {
  if (HasFill() && Fill) Fill->ExportPreTagsTo(s);
}

void MorphLineStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Styles.clear();
  ReadItems(s, Styles, ReadStyleCount(s), "MorphLineStyleList.ImportFrom:Error importing style",
            MorphLineStyle(), [&](MorphLineStyle& style) { style.ImportFrom(s, dict, Style2); });
}

void MorphLineStyleList::ExportPreTagsTo(SwfStream& s) const {
  for (const MorphLineStyle& style : Styles) style.ExportPreTagsTo(s);
}

void MorphLineStyleList::ExportTo(SwfStream& s) {
  CutToLimit(Styles, 32767, "MorphLineStyleList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (MorphLineStyle& style : Styles) style.ExportTo(s);
}

}  // namespace lf
