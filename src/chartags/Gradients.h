// Gradients: records of a ratio and a colour. The count byte's upper four bits hold the spread and
// interpolation modes of version 8 shapes (zero before), kept as read.
#pragma once

#include "foundation/ObjList.h"
#include "swfstream/SwfColor.h"

namespace lf {

class SwfStream;

class GradientRecord final : public BaseObj {
 public:
  explicit GradientRecord(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override;

  const bool HasAlpha;
  uint8_t Ratio = 0;
  SwfColor Color;
};

class GradientRecordList final : public ObjList {
 public:
  explicit GradientRecordList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  GradientRecord* Record(int32_t no) const { return Get<GradientRecord>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  const bool HasAlpha;
  uint8_t Modes = 0;  // spread mode << 6 | interpolation mode << 4
};

}  // namespace lf
