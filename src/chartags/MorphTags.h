// DefineMorphShape: a shape that tweens between start and end edges and styles. DefineMorphShape2
// adds the edge bounds, stroke flags and the second form of line styles.
#pragma once

#include "movie/Tag.h"

namespace lf {

class MorphFillStyleList;
class MorphLineStyleList;
class ShapeX;
class SwfRect;

class DefineMorphShapeTag final : public Tag {
 public:
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  SwfRect* StartBounds = nullptr;
  SwfRect* EndBounds = nullptr;
  MorphFillStyleList* MorphFillStyles = nullptr;
  MorphLineStyleList* MorphLineStyles = nullptr;
  ShapeX* StartEdges = nullptr;
  ShapeX* EndEdges = nullptr;
  // DefineMorphShape2 only.
  SwfRect* StartEdgeBounds = nullptr;
  SwfRect* EndEdgeBounds = nullptr;
  uint8_t MorphFlags = 0;

 private:
  bool Two() const;
};

}  // namespace lf
