// Gradients.
#include "chartags/Gradients.h"

#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

// Reads and writes the colour steps of a gradient. One byte holds both the modes and the number of
// records, and import splits it into Modes and a count that export joins again.
void GradRecX::Init() {
  BaseObj::Init();
  ObjID = ObjID_GradRec;
  Color = MakeChild<SwfColor>(this, HasAlpha);
}

void GradRecX::Clear() {
  Ratio = 0;
  Color->Clear();
}

void GradRecXList::Init() {
  ObjList::Init();
  ObjID = ObjID_GradRecXList;
  SetGrowBy(16);
}

void GradRecXList::ImportFrom(SwfStream& s) {
  Clear();
  const uint8_t head = s.ReadByte();
  // The modes stay in their upper bits, unshifted: a byte of 0x43 gives Modes 0x40 and 3 records.
  Modes = head & 0xF0;
  ReadItems(s, *this, head & 0x0F, "GradRecXList.ImportFrom:error importing Gradient Record",
            [this] { return NewObj<GradRecX>(this, HasAlpha); },
            [&s](GradRecX& r) {
              r.Ratio = s.ReadByte();
              r.Color->ImportFrom(s);
            });
}

void GradRecXList::ExportTo(SwfStream& s) {
  // The count has only four bits; a 16th record would spill into Modes.
  CutToLimit(*this, 15, "GradRecXList.ExportTo:Count>15");
  s.WriteByte(static_cast<uint8_t>(Modes | Count()));
  for (int32_t i = 1; i <= Count(); ++i) {
    s.WriteByte(Record(i)->Ratio);
    Record(i)->Color->ExportTo(s);
  }
}

}  // namespace lf
