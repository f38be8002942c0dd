// Gradients: records of a ratio and a colour. The count byte's upper four bits hold the spread and
// interpolation modes of version 8 shapes (zero before), kept as read.
#pragma once

#include "foundation/ObjList.h"
#include "swfstream/SwfColor.h"

namespace lf {

class SwfStream;

class GradRecX final : public BaseObj {
 public:
  explicit GradRecX(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override;

  const bool HasAlpha;
  uint8_t Ratio = 0;
  Child<SwfColor> Color;
};

class GradRecXList final : public ObjList {
 public:
  explicit GradRecXList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  GradRecX* Record(int32_t no) const { return Get<GradRecX>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  const bool HasAlpha;
  uint8_t Modes = 0;  // spread mode << 6 | interpolation mode << 4
};

}  // namespace lf
