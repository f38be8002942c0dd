// The one-frame partial movie.
#include "editing/SaveFrameSwf.h"

#include "actions/ActScript.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/DisplayList.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {

// Saves what a timeline shows at one frame as a one-frame movie. The timeline is moved to the
// frame's position, the layers then on display are written as placements into a stream, and that
// stream becomes the single frame of a fresh movie, which SavePartialMovie checks and writes.
void SaveFrameSwf(Frame* frame, const TimelineOwner& owner, const std::string& file, bool stripActions,
                  bool dropClipDepth) {
  if (!frame) return;
  Owned<SwfMovie> movie = MakeOwned<SwfMovie>();
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  StripActions strip(stripActions);
  const FramesStage stage = StageOf(owner);
  FrameList* timeline = stage.frames;
  Dict* dict = stage.dict;
  const SwfRect& rect = stage.rect;
  // Positions count from 1; 0, for a frame that is not in this timeline, writes no file.
  const int32_t position = timeline && dict ? timeline->IndexOf(frame) : 0;
  if (position > 0) {
    timeline->GotoFrame(position);
    StartPartialMovie(*movie, *dict, rect);
    stream->SetCapacity(8192);
    dict->ResetExported();
    timeline->LayerList()->ExportAsPo2Tags(*stream, dropClipDepth, *dict);
    ReadIntoFirstFrame(*movie, *stream);
    SavePartialMovie(*movie, file, true);
  }
}

}  // namespace lf
