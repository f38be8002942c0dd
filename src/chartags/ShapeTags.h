// DefineShape, DefineShape2, DefineShape3, DefineShape4: shape characters (RGBA colours from the
// third; the fourth adds edge bounds, stroke flags and the second form of line styles).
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
  void GetBounds(SwfRect& rect) override;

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

class DefineShape4Tag final : public DefineShapeTag {
 public:
  DefineShape4Tag() : DefineShapeTag(true) {}
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfRect* EdgeBounds = nullptr;
  uint8_t ShapeFlags = 0;  // fill winding rule, non-scaling strokes, scaling strokes
};

}  // namespace lf
