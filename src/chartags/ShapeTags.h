// DefineShape, DefineShape2, DefineShape3, DefineShape4: shape characters (RGBA colours from the
// third; the fourth adds edge bounds, stroke flags and the second form of line styles).
#pragma once

#include "chartags/Shapes.h"
#include "movie/Tag.h"
#include "swfstream/SwfRect.h"

namespace lf {


class DefineShapeTag : public Tag {
 public:
  explicit DefineShapeTag(bool hasAlpha = false) : HasAlpha(hasAlpha) {}
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  const bool HasAlpha;
  Child<SwfRect> ShapeBounds;
  Child<ShapeWithStyle> Shapes;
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
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  Child<SwfRect> EdgeBounds;
  uint8_t ShapeFlags = 0;  // fill winding rule, non-scaling strokes, scaling strokes
};

}  // namespace lf
