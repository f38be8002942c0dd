// Morph line styles.
#include "chartags/MorphLineStyles.h"

#include "chartags/MakeFillStyle.h"
#include "chartags/MakeMorphFillStyle.h"
#include "chartags/MorphFillStyles.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

MorphLineStyle::MorphLineStyle() {
  StartColor = SwfColor(true);
  EndColor = SwfColor(true);
}

void MorphLineStyle::Clear() {
  StartWidth = EndWidth = 0;
  StartColor.Clear();
  EndColor.Clear();
  Head = LineStyle2Head();
  Fill.reset();
}

void MorphLineStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  StartWidth = s.ReadWord();
  EndWidth = s.ReadWord();
  if (Style2) Head.ImportFrom(s);
  if (HasFill()) {
    const uint8_t type = s.ExamineByte();
    Fill = MakeMorphFillStyle(type, this);
    if (!Fill && Version8FillBase(type)) Fill = MakeMorphFillStyle(Version8FillBase(type), this);
    if (!Fill) CriticalError("MorphLineStyle.ImportFrom:unknown fill type");
    return Fill->ImportFrom(s, dict);
  }
  StartColor.ImportFrom(s);
  EndColor.ImportFrom(s);
}

void MorphLineStyle::ExportTo(SwfStream& s) const {
  s.WriteWord(StartWidth);
  s.WriteWord(EndWidth);
  if (Style2) Head.ExportTo(s);
  if (HasFill() && Fill) return Fill->ExportTo(s);
  StartColor.ExportTo(s);
  EndColor.ExportTo(s);
}

void MorphLineStyle::ExportPreTagsTo(SwfStream& s) {
  if (HasFill() && Fill) Fill->ExportPreTagsTo(s);
}

MorphLineStyleList::MorphLineStyleList() {
  SetGrowBy(16);
}

void MorphLineStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  ReadItems(s, *this, ReadStyleCount(s), "MorphLineStyleList.ImportFrom:Error importing style",
            [this] {
              Owned<MorphLineStyle> style = MakeChild<MorphLineStyle>(this);
              style->Style2 = Style2;
              return style;
            },
            [&s, dict](MorphLineStyle& style) { style.ImportFrom(s, dict); });
}

void MorphLineStyleList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportPreTagsTo(s);
}

void MorphLineStyleList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 32767, "MorphLineStyleList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportTo(s);
}

}  // namespace lf
