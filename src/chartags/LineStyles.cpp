// Line styles.
#include "chartags/LineStyles.h"

#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

void LineStyleX::Init() {
  BaseObj::Init();
  ObjID = ObjID_LineStyle;
  Color = NewObj<SwfColor>(this, HasAlpha);
}

void LineStyleX::Clear() {
  Width = 0;
  Color->Clear();
}

void LineStyleX::Done() {
  FreeObj(Color, this);
  BaseObj::Done();
}

void LineStyleX::ImportFrom(SwfStream& s) {
  Clear();
  Width = s.ReadWord();
  Color->ImportFrom(s);
}

void LineStyleX::ExportTo(SwfStream& s) const {
  s.WriteWord(Width);
  Color->ExportTo(s);
}

void LineStyleXList::Init() {
  ObjList::Init();
  ObjID = ObjID_LineStyleXList;
  SetGrowBy(16);
}

void LineStyleXList::ImportFrom(SwfStream& s) {
  Clear();
  ReadItems(s, *this, ReadStyleCount(s), "LineStyleXList.ImportFrom:Error importing style",
            [this] { return NewObj<LineStyleX>(this, HasAlpha); }, [&s](LineStyleX& style) { style.ImportFrom(s); });
}

void LineStyleXList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 32767, "LineStyleXList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportTo(s);
}

}  // namespace lf
