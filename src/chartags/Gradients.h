// Gradients: records of a ratio and a colour. The count byte's upper four bits hold the spread and
// interpolation modes of version 8 shapes (zero before), kept as read.
#pragma once

#include <cstdint>

#include "foundation/ModelVector.h"
#include "swfstream/SwfColor.h"

namespace lf {

class SwfStream;

struct GradientRecord {
  uint8_t Ratio = 0;
  SwfColor Color = SwfColor(false);
};

class GradientRecordList {
 public:
  explicit GradientRecordList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
  // A record of the list's colour kind.
  GradientRecord MakeRecord(uint8_t ratio) const { return {ratio, SwfColor(HasAlpha)}; }

  bool HasAlpha;
  uint8_t Modes = 0;  // spread mode << 6 | interpolation mode << 4
  ModelVector<GradientRecord> Records;
};

}  // namespace lf
