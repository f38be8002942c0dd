// DefineMorphShape: a shape that tweens between start and end edges and styles.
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
  void GetBounds(BaseObj* rect) override;

  SwfRect* StartBounds = nullptr;
  SwfRect* EndBounds = nullptr;
  MorphFillStyleList* MorphFillStyles = nullptr;
  MorphLineStyleList* MorphLineStyles = nullptr;
  ShapeX* StartEdges = nullptr;
  ShapeX* EndEdges = nullptr;
};

}  // namespace lf
