// Morph gradients.
#include "chartags/MorphGradients.h"

#include "chartags/StyleCount.h"
#include "swfstream/SwfColor.h"

namespace lf {

// Reads and writes morph gradient records, each a start ratio and colour followed by an end ratio
// and colour. A whole byte holds the count, with no mode bits split off.
void MorphGradientRecordList::ImportFrom(SwfStream& s) {
  Records = {};
  ReadItems(s, Records, s.ReadByte(), "MorphGradRecList.ImportFrom:error importing Gradient Record",
            MorphGradientRecord{}, [&s](MorphGradientRecord& r) {
              r.StartRatio = s.ReadByte();
              r.StartColor.ImportFrom(s);
              r.EndRatio = s.ReadByte();
              r.EndColor.ImportFrom(s);
            });
}

void MorphGradientRecordList::ExportTo(SwfStream& s) {
  // One byte counts to 255: 256 records would be written as a count of 0.
  CutToLimit(Records, 255, "MorphGradRecList.ExportTo:Count>255");
  s.WriteByte(static_cast<uint8_t>(Records.size()));
  for (const MorphGradientRecord& r : Records) {
    s.WriteByte(r.StartRatio);
    r.StartColor.ExportTo(s);
    s.WriteByte(r.EndRatio);
    r.EndColor.ExportTo(s);
  }
}

}  // namespace lf
