// Morph line styles.
#include "chartags/MorphLineStyles.h"

#include "chartags/StyleCount.h"
#include "swfstream/SwfColor.h"

namespace lf {

void MorphLineStyle::Init() {
  BaseObj::Init();
  ObjID = ObjID_MorphLineStyle;
  StartColor = NewObj<SwfColor>(this, true);
  EndColor = NewObj<SwfColor>(this, true);
}

void MorphLineStyle::Clear() {
  StartWidth = EndWidth = 0;
  StartColor->Clear();
  EndColor->Clear();
}

void MorphLineStyle::Done() {
  FreeObj(EndColor, this);
  FreeObj(StartColor, this);
  BaseObj::Done();
}

void MorphLineStyle::ImportFrom(SwfStream& s) {
  StartWidth = s.ReadWord();
  EndWidth = s.ReadWord();
  StartColor->ImportFrom(s);
  EndColor->ImportFrom(s);
}

void MorphLineStyle::ExportTo(SwfStream& s) const {
  s.WriteWord(StartWidth);
  s.WriteWord(EndWidth);
  StartColor->ExportTo(s);
  EndColor->ExportTo(s);
}

void MorphLineStyleList::Init() {
  ObjList::Init();
  ObjID = ObjID_MorphLineStyleList;
  SetGrowBy(16);
}

void MorphLineStyleList::ImportFrom(SwfStream& s) {
  Clear();
  ReadItems(s, *this, ReadStyleCount(s), "MorphLineStyleList.ImportFrom:Error importing style",
            [this] { return NewObj<MorphLineStyle>(this); }, [&s](MorphLineStyle& style) { style.ImportFrom(s); });
}

void MorphLineStyleList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 32767, "MorphLineStyleList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportTo(s);
}

}  // namespace lf
