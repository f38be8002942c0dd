// RECT: a rectangle in twips, a value (a default one is the default stage, 550 by 400 pixels).
#pragma once

#include <cstdint>

namespace lf {

class SwfStream;

class SwfRect {
 public:
  void Clear() { Set(0, 11000, 0, 8000); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
  // Copies the four values when other is a rectangle.
  void Assign(const SwfRect* other);
  // Grows to include other when it is a rectangle.
  void Union(const SwfRect* other);
  void SetMinimal() { Set(0, 20, 0, 20); }
  void Set(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);

  int32_t Xmin = 0;
  int32_t Xmax = 11000;
  int32_t Ymin = 0;
  int32_t Ymax = 8000;
};

}  // namespace lf
