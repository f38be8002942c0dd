// RECT: a rectangle in twips.
#pragma once

#include "foundation/BaseObj.h"

namespace lf {

class SwfStream;

class SwfRect final : public BaseObj {
 public:
  void Init() override;
  void Clear() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
  // Copies the four values when other is a rectangle.
  void Assign(const SwfRect* other);
  // Grows to include other when it is a rectangle.
  void Union(const SwfRect* other);
  void SetMinimal() { Set(0, 20, 0, 20); }
  void Set(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);

  int32_t Xmin = 0;
  int32_t Xmax = 0;
  int32_t Ymin = 0;
  int32_t Ymax = 0;
};

}  // namespace lf
