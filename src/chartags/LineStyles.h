// Line styles: a width and a colour.
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class SwfColor;
class SwfStream;

class LineStyleX final : public BaseObj {
 public:
  explicit LineStyleX(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;

  const bool HasAlpha;
  uint16_t Width = 0;
  SwfColor* Color = nullptr;
};

class LineStyleXList final : public ObjList {
 public:
  explicit LineStyleXList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  LineStyleX* Style(int32_t no) const { return Get<LineStyleX>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  const bool HasAlpha;
};

}  // namespace lf
