// Gradients.
#include "chartags/Gradients.h"

#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

void GradientRecord::Init() {
  BaseObj::Init();
  Color = SwfColor(HasAlpha);
}

void GradientRecord::Clear() {
  Ratio = 0;
  Color.Clear();
}

void GradientRecordList::Init() {
  ObjList::Init();
  SetGrowBy(16);
}

void GradientRecordList::ImportFrom(SwfStream& s) {
  Clear();
  const uint8_t head = s.ReadByte();
  Modes = head & 0xF0;
  ReadItems(s, *this, head & 0x0F, "GradRecXList.ImportFrom:error importing Gradient Record",
            [this] { return NewObj<GradientRecord>(this, HasAlpha); },
            [&s](GradientRecord& r) {
              r.Ratio = s.ReadByte();
              r.Color.ImportFrom(s);
            });
}

void GradientRecordList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 15, "GradRecXList.ExportTo:Count>15");
  s.WriteByte(static_cast<uint8_t>(Modes | Count()));
  for (int32_t i = 1; i <= Count(); ++i) {
    s.WriteByte(Record(i)->Ratio);
    Record(i)->Color.ExportTo(s);
  }
}

}  // namespace lf
