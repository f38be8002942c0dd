// Morph gradients.
#include "chartags/MorphGradients.h"

#include "chartags/StyleCount.h"
#include "swfstream/SwfColor.h"

namespace lf {

void MorphGradRec::Init() {
  BaseObj::Init();
  StartColor = SwfColor(true);
  EndColor = SwfColor(true);
}

void MorphGradRec::Clear() {
  StartRatio = EndRatio = 0;
  StartColor.Clear();
  EndColor.Clear();
}

void MorphGradRecList::Init() {
  ObjList::Init();
  SetGrowBy(16);
}

void MorphGradRecList::ImportFrom(SwfStream& s) {
  Clear();
  ReadItems(s, *this, s.ReadByte(), "MorphGradRecList.ImportFrom:error importing Gradient Record",
            [this] { return NewObj<MorphGradRec>(this); },
            [&s](MorphGradRec& r) {
              r.StartRatio = s.ReadByte();
              r.StartColor.ImportFrom(s);
              r.EndRatio = s.ReadByte();
              r.EndColor.ImportFrom(s);
            });
}

void MorphGradRecList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 255, "MorphGradRecList.ExportTo:Count>255");
  s.WriteByte(static_cast<uint8_t>(Count()));
  for (int32_t i = 1; i <= Count(); ++i) {
    s.WriteByte(Record(i)->StartRatio);
    Record(i)->StartColor.ExportTo(s);
    s.WriteByte(Record(i)->EndRatio);
    Record(i)->EndColor.ExportTo(s);
  }
}

}  // namespace lf
