// The display list of a timeline at one frame: one layer per placed character, with the
// transforms in force, replayed from the placement tags.
#pragma once

#include <string>
#include <vector>

#include "movie/Tag.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

class ClipActionList;
class Dict;
class SwfStream;

// A value: a view keeps a copy of what a frame showed.
struct Layer {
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

class LayerList {
 public:
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(Layers.size()); }
  // The layer at no, from 1.
  Layer* LayerAt(int32_t no) { return &Layers[static_cast<size_t>(no - 1)]; }
  const Layer* LayerAt(int32_t no) const { return &Layers[static_cast<size_t>(no - 1)]; }
  void ApplyTag(Tag* tag);
  int32_t IndexOfDepth(uint16_t depth) const;
  int32_t IndexOfDepthAndKey(uint16_t depth, lf::ChrKey key) const;
  void GetBounds(SwfRect& rect, const lf::Dict& dict) const;
  void ExportAsPo2Tags(SwfStream& stream, bool dropClipDepth, lf::Dict& dict) const;

  std::vector<Layer> Layers;  // in the order they were placed
  std::vector<Tag*> FrameActions;  // the DoAction tags of the frame last applied
};

}  // namespace lf
