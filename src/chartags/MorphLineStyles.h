// Morph line styles: start and end widths and colours.
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class SwfColor;
class SwfStream;

class MorphLineStyle final : public BaseObj {
 public:
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;

  uint16_t StartWidth = 0;
  uint16_t EndWidth = 0;
  SwfColor* StartColor = nullptr;
  SwfColor* EndColor = nullptr;
};

class MorphLineStyleList final : public ObjList {
 public:
  void Init() override;
  MorphLineStyle* Style(int32_t no) const { return Get<MorphLineStyle>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
};

}  // namespace lf
