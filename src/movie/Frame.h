// One frame of a timeline: its tags in file order, without ShowFrame, characters and special
// tags (those live in the dictionary).
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class Dict;
class SwfStream;
class Tag;

class Frame final : public ObjList {
 public:
  void Init() override;

  Tag* TagAt(int32_t no) const;
  // Reads tags up to and including the frame's ShowFrame, sorting each into its place.
  void ImportFrom(SwfStream& stream, Dict& dict);
  // Each tag with its dependencies, then ShowFrame.
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);
  // Each tag alone, then ShowFrame.
  void ExportPlainTo(SwfStream& stream);
  // 1-based number in its timeline; 0 when not in one.
  int32_t FrameNo() const;

  // Split an asset tag of several assets into tags of one asset each; false when the tag at
  // the position is to be read the normal way.
  bool SeperateImportAssets(SwfStream& stream, Dict& dict);
  bool SeperateExportAssets(SwfStream& stream, Dict& dict);
};

}  // namespace lf
