// RGB or RGBA: the alpha byte is fixed when the object is created.
#pragma once

#include "foundation/BaseObj.h"

namespace lf {

class SwfStream;

class SwfColor final : public BaseObj {
 public:
  explicit SwfColor(bool hasAlpha) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override { R = G = B = A = 255; }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
  // Copies R, G, B, and A when both have alpha, when other is a colour.
  void Assign(const SwfColor* other);

  const bool HasAlpha;
  uint8_t R = 255;
  uint8_t G = 255;
  uint8_t B = 255;
  uint8_t A = 255;
};

}  // namespace lf
