// MATRIX: scale, rotate/skew (16.16 fixed point) and translation (twips), with its texts.
#pragma once

#include <cstdint>
#include <string>


namespace lf {

class SwfRect;
class SwfStream;

// A plain value: a default one is the identity, written with a one-bit translation count.
class SwfMatrix {
 public:
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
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
