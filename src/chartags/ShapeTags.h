// DefineShape, DefineShape2, DefineShape3: shape characters (RGBA colours in the third).
#pragma once

#include "movie/Tag.h"

namespace lf {

class ShapeWithStyle;
class SwfRect;

class DefineShapeTag : public Tag {
 public:
  explicit DefineShapeTag(bool hasAlpha = false) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(BaseObj* rect) override;

  const bool HasAlpha;
  SwfRect* ShapeBounds = nullptr;
  ShapeWithStyle* Shapes = nullptr;
};

// The three codes as the factory makes them.
class DefineShape2Tag final : public DefineShapeTag {
 public:
  void Init() override;
};

class DefineShape3Tag final : public DefineShapeTag {
 public:
  DefineShape3Tag() : DefineShapeTag(true) {}
  void Init() override;
};

}  // namespace lf
