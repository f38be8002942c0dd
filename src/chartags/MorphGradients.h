// Morph gradients: start and end ratios and colours.
#pragma once

#include "foundation/ObjList.h"
#include "swfstream/SwfColor.h"

namespace lf {

class SwfStream;

class MorphGradRec final : public BaseObj {
 public:
  void Init() override;
  void Clear() override;

  uint8_t StartRatio = 0;
  SwfColor StartColor;
  uint8_t EndRatio = 0;
  SwfColor EndColor;
};

class MorphGradRecList final : public ObjList {
 public:
  void Init() override;
  MorphGradRec* Record(int32_t no) const { return Get<MorphGradRec>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
};

}  // namespace lf
