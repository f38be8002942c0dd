// DefineMorphShape: a shape that tweens between start and end edges and styles. DefineMorphShape2
// adds the edge bounds, stroke flags and the second form of line styles.
#pragma once

#include "chartags/MorphFillStyles.h"
#include "chartags/MorphLineStyles.h"
#include "chartags/Shapes.h"
#include "movie/Tag.h"
#include "swfstream/SwfRect.h"

namespace lf {


class DefineMorphShapeTag final : public Tag {
 public:
  DefineMorphShapeTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  SwfRect StartBounds;
  SwfRect EndBounds;
  MorphFillStyleList MorphFillStyles;
  MorphLineStyleList MorphLineStyles;
  ShapeRecordList StartEdges{true};
  ShapeRecordList EndEdges{true};
  // DefineMorphShape2 only.
  SwfRect StartEdgeBounds;
  SwfRect EndEdgeBounds;
  uint8_t MorphFlags = 0;

 private:
  bool Two() const;
};

}  // namespace lf
