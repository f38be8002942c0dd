// Line styles.
#include "chartags/LineStyles.h"

#include "chartags/FillStyles.h"
#include "chartags/MakeFillStyle.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

void LineStyle2Head::ImportFrom(SwfStream& s) {
  Flags1 = s.ReadByte();
  Flags2 = s.ReadByte();
  if (HasMiterLimit()) MiterLimit = s.ReadWord();
}

void LineStyle2Head::ExportTo(SwfStream& s) const {
  s.WriteByte(Flags1);
  s.WriteByte(Flags2);
  if (HasMiterLimit()) s.WriteWord(MiterLimit);
}

void LineStyle::Clear() {
  Width = 0;
  Color.Clear();
  Head = LineStyle2Head();
  Fill.reset();
}

void LineStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  Width = s.ReadWord();
  if (Style2) Head.ImportFrom(s);
  if (!HasFill()) return Color.ImportFrom(s);
  const uint8_t type = s.ExamineByte();
  Fill = MakeFillStyle(type, this, true);
  if (!Fill && Version8FillBase(type)) Fill = MakeFillStyle(Version8FillBase(type), this, true);
  if (!Fill) CriticalError("LineStyleX.ImportFrom:unknown fill type");
  Fill->ImportFrom(s, dict);
}

void LineStyle::ExportTo(SwfStream& s) const {
  s.WriteWord(Width);
  if (Style2) Head.ExportTo(s);
  if (HasFill() && Fill) Fill->ExportTo(s);
  else Color.ExportTo(s);
}

void LineStyle::ExportPreTagsTo(SwfStream& s) {
  if (HasFill() && Fill) Fill->ExportPreTagsTo(s);
}

void LineStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  ReadItems(s, *this, ReadStyleCount(s), "LineStyleXList.ImportFrom:Error importing style",
            [this] {
              Owned<LineStyle> style = MakeChild<LineStyle>(this, HasAlpha);
              style->Style2 = Style2;
              return style;
            },
            [&s, dict](LineStyle& style) { style.ImportFrom(s, dict); });
}

void LineStyleList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportPreTagsTo(s);
}

void LineStyleList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 32767, "LineStyleXList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportTo(s);
}

}  // namespace lf
