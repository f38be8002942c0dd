// One frame of a timeline: its tags in file order, without ShowFrame, characters and special
// tags (those live in the dictionary).
#pragma once

#include <span>
#include <vector>

#include "foundation/ObjList.h"
#include "swfstream/SwfStream.h"

namespace lf {

class Dict;
class SwfStream;
class Tag;

class Frame final : public ObjList {
 public:
  Frame();

  Tag* TagAt(int32_t no) const;
  // Reads tags up to and including the frame's ShowFrame, sorting each into its place. Tags
  // after a timeline's last ShowFrame make a frame that is not shown, ended by the End tag,
  // which is left to be read. Characters read get homeFrame as their HomeFrame.
  void ImportFrom(SwfStream& stream, Dict& dict, int32_t homeFrame = 0);
  // Each tag with its dependencies, the dictionary's tags of `homeTags` (in HomeOrder) not written
  // yet before the frame tag they came before, then ShowFrame.
  // `drain`, when given, is called after each tag.
  void ExportTo(SwfStream& stream, std::span<Tag* const> homeTags = {}, const WriteDrain& drain = {});
  void ExportPreTagsTo(SwfStream& stream);
  // Each tag alone, then ShowFrame.
  void ExportPlainTo(SwfStream& stream);
  // 1-based number in its timeline; 0 when not in one.
  int32_t FrameNo() const;

  // False for the tags after a timeline's last ShowFrame: written back without a ShowFrame.
  bool Shown = true;

 private:
  // The place of each tag read: the frame (homeFrame) and its order among the frame's tags.
  struct Homes {
    int32_t frame;
    int32_t order = 0;
    void Give(Tag& tag);
  };
  // Split an asset tag of several assets into tags of one asset each; false when the tag at
  // the position is to be read the normal way.
  bool SeparateImportAssets(SwfStream& stream, Dict& dict, uint16_t code, Homes& homes);
  bool SeparateExportAssets(SwfStream& stream, Dict& dict, Homes& homes);
};

}  // namespace lf
