// MATRIX: scale, rotate/skew (16.16 fixed point) and translation (twips), with its texts.
#pragma once

#include <string>

#include "foundation/BaseObj.h"

namespace lf {

class SwfRect;
class SwfStream;

class SwfMatrix final : public BaseObj {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
  void Assign(const SwfMatrix& other);
  void TransformPoint(int32_t& x, int32_t& y) const;
  void FindMinTransformedRect(SwfRect& rect) const;
  // "X:12.5 Y:-3 ": the translation in pixels.
  std::string TranslateText() const;
  // Scale, skew and rotation in words; empty for the identity.
  std::string MatrixText() const;

  bool HasScale = false;
  bool HasRotate = false;
  int32_t ScaleX = 0x10000;
  int32_t ScaleY = 0x10000;
  int32_t RotateSkew0 = 0;
  int32_t RotateSkew1 = 0;
  int32_t TranslateX = 0;
  int32_t TranslateY = 0;
  bool NoTranslateBits = false;
};

}  // namespace lf
