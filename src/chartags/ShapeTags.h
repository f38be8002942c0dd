// DefineShape, DefineShape2, DefineShape3, DefineShape4: shape characters (RGBA colours from the
// third; the fourth adds edge bounds, stroke flags and the second form of line styles).
#pragma once

#include "chartags/Shapes.h"
#include "foundation/Arena.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "swfstream/HeldBytes.h"
#include "swfstream/SwfRect.h"

namespace lf {


class DefineShapeTag : public Tag {
 public:
  explicit DefineShapeTag(bool hasAlpha = false, bool lineStyles2 = false) : HasAlpha(hasAlpha), lineStyles2_(lineStyles2) {
    TagID = TagID_DefineShape;
  }
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  const bool HasAlpha;

 private:
  const bool lineStyles2_;  // a DefineShape4's: the second form of line styles

 public:
  SwfRect ShapeBounds;
  // The styles and records, made on the first ask (from the bytes, when they are held).
  ShapeWithStyle& Shapes();
  // Whether they are held as their bytes, nothing made of them yet.
  bool HoldsBytes() const { return held_.Held(); }

 protected:
  // Styles and records that refer to no character and that the model writes back as read are
  // held as their bytes: the most numerous objects of a large movie, which few commands look into.
  void ImportShapesFrom(SwfStream& stream);
  void ExportShapesTo(SwfStream& stream);

 private:
  ModelPart<ShapeWithStyle> shapes_;
  HeldBytes held_;
};

// The three codes as the factory makes them.
class DefineShape2Tag final : public DefineShapeTag {
 public:
  DefineShape2Tag();
};

class DefineShape3Tag final : public DefineShapeTag {
 public:
  DefineShape3Tag() : DefineShapeTag(true) { TagID = TagID_DefineShape3; }
};

class DefineShape4Tag final : public DefineShapeTag {
 public:
  DefineShape4Tag() : DefineShapeTag(true, true) { TagID = TagID_DefineShape4; }
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfRect EdgeBounds;
  uint8_t ShapeFlags = 0;  // fill winding rule, non-scaling strokes, scaling strokes
};

}  // namespace lf
