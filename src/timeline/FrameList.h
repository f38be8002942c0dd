// A timeline: the main one of a movie or a sprite's, as a list of frames.
#pragma once

#include "foundation/ObjList.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/DisplayList.h"

namespace lf {

class BaseObj;
class Dict;
class Frame;
class SwfStream;

class FrameList final : public ObjList {
 public:
  FrameList();
  void Clear() override;

  Frame* FrameAt(int32_t no) const;
  // The frames a player shows: without the tags after the last ShowFrame.
  int32_t ShownFrameCount() const;
  // The frame count to write: the frames shown, or the count the file declared when that is
  // larger (a timeline of one empty frame may have no ShowFrame at all).
  int32_t FrameCountToWrite() const;
  // Reads frames up to the End tag; warns when their number is not the expected one.
  void ImportFrom(SwfStream& stream, Dict& dict, int32_t expectedFrames);
  // Every frame with its dependencies, then End; `drain` as Frame::ExportTo takes it.
  void ExportTo(SwfStream& stream, Dict& dict, const WriteDrain& drain = {});
  void ExportPreTagsTo(SwfStream& stream, Dict& dict);
  // Every frame without dependencies, then End.
  void ExportPlainTo(SwfStream& stream, Dict& dict);

  // Brings the display list to the state after frame n (clamped); returns the frame reached.
  int32_t GotoFrame(int32_t n);
  void ClearDisplay();
  // The union over all frames of the display list's bounds, cached.
  void GetBounds(SwfRect& rect, const Dict& dict);

  // The display list, made on first use: most sprites of a movie are never played through.
  lf::LayerList* LayerList() const;
  int32_t CurFrame = 0;
  int32_t DeclaredFrames = 0;  // as the file said
  bool BoundsValid = false;
  // The movie's own timeline, whose frames the log numbers; a sprite's is not.
  bool MainTimeline = false;

 private:
  // Here, where it shares a word with BoundsValid.
  bool measuring_ = false;  // a sprite that (through others) contains itself has no bounds

 public:
  SwfRect Bounds;  // the cache of GetBounds, while BoundsValid

 private:
  mutable ModelPart<lf::LayerList> layerList_;
};

}  // namespace lf
