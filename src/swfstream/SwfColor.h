// RGB or RGBA, a value: whether it has the alpha byte is part of it.
#pragma once

#include <cstdint>

namespace lf {

class SwfStream;

class SwfColor {
 public:
  explicit SwfColor(bool hasAlpha = false) : HasAlpha(hasAlpha) {}
  void Clear() { R = G = B = A = 255; }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
  // Copies R, G, B, and A when both have alpha.
  void Assign(const SwfColor* other);

  bool HasAlpha;
  uint8_t R = 255;
  uint8_t G = 255;
  uint8_t B = 255;
  uint8_t A = 255;
};

}  // namespace lf
