// Gradients.
#include "chartags/Gradients.h"

#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfColor.h"

namespace lf {

// Keeps a gradient in step with its stored form: one count byte, then a ratio and a colour for
// each record. Reading splits 0x52 into Modes 0x50 and two records, and writing joins them again.
void GradientRecordList::ImportFrom(SwfStream& s) {
  Records = {};
  const uint8_t head = s.ReadByte();
  Modes = head & 0xF0;
  ReadItems(s, Records, head & 0x0F, "GradRecXList.ImportFrom:error importing Gradient Record",
            MakeRecord(0), [&s](GradientRecord& r) {
              r.Ratio = s.ReadByte();
              r.Color.ImportFrom(s);
            });
}

void GradientRecordList::ExportTo(SwfStream& s) {
  // The count has four bits, so a sixteenth record would spill into Modes.
  CutToLimit(Records, 15, "GradRecXList.ExportTo:Count>15");
  s.WriteByte(static_cast<uint8_t>(Modes | Records.size()));
  for (const GradientRecord& r : Records) {
    s.WriteByte(r.Ratio);
    r.Color.ExportTo(s);
  }
}

}  // namespace lf
