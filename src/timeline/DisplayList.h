// The display list of a timeline at one frame: one layer per placed character, with the
// transforms in force, replayed from the placement tags.
#pragma once

#include <string>

#include "foundation/ObjList.h"
#include "foundation/PtrList.h"
#include "movie/Tag.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

class ClipActionList;
class Dict;
class SwfStream;

class Layer final : public BaseObj {
 public:
  void Clear() override;

  void Assign(const Layer& other);
  // A copy without parent, for views that keep what a frame showed.
  Owned<Layer> Clone() const;
  void GetBounds(SwfRect& rect, const lf::Dict& dict) const;
  // Writes the layer as a PlaceObject2, its character first.
  void ExportAsPo2Tag(SwfStream& stream, bool dropClipDepth, lf::Dict& dict) const;
  std::string PositionText() const;
  std::string ColorText() const;
  std::string TransformText() const;

  uint8_t Flags = 0;
  int32_t ChrID = -1;
  lf::ChrKey ChrKey = 0;
  std::string Name;
  uint16_t Depth = 0;
  SwfMatrix Matrix;
  lf::CXForm CXForm{true};
  uint16_t Ratio = 0;
  uint16_t ClipDepth = 0;
  ClipActionList* ClipActions = nullptr;  // the placing tag's, not owned
  Tag* PlacedBy = nullptr;                // not owned
};

class LayerList final : public ObjList {
 public:
  LayerList();
  void Clear() override;

  Layer* LayerAt(int32_t no) const { return Get<Layer>(no); }
  void ApplyTag(Tag* tag);
  int32_t IndexOfDepth(uint16_t depth) const;
  int32_t IndexOfDepthAndKey(uint16_t depth, lf::ChrKey key) const;
  void GetBounds(SwfRect& rect, const lf::Dict& dict) const;
  void ExportAsPo2Tags(SwfStream& stream, bool dropClipDepth, lf::Dict& dict) const;

  Child<PtrList> FrameActions;  // the DoAction tags of the frame last applied
};

}  // namespace lf
