// A timeline: the main one of a movie or a sprite's, as a list of frames.
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class Dict;
class Frame;
class SwfStream;

class Movie final : public ObjList {
 public:
  void Init() override;

  Frame* FrameAt(int32_t no) const;
  // Reads frames up to the End tag; warns when their number is not the expected one.
  void ImportFrom(SwfStream& stream, Dict& dict, int32_t expectedFrames);
  // Every frame with its dependencies, then End.
  void ExportTo(SwfStream& stream, Dict& dict);
  void ExportPreTagsTo(SwfStream& stream, Dict& dict);
  // Every frame without dependencies, then End.
  void ExportPlainTo(SwfStream& stream, Dict& dict);
};

}  // namespace lf
