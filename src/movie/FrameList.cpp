// Reading and writing timelines.
#include "movie/FrameList.h"

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "movie/Frame.h"
#include "movie/NewTag.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads a timeline frame by frame until a tag of code 0, and writes it back the same way. Reading
// replaces the frames held before. The two full exports share one loop that reports progress and
// closes the timeline; the pre-tag pass goes through the frames without writing an End.
void Movie::Init() {
  ObjList::Init();
  ObjID = ObjID_Movie;
  SetGrowBy(256);
}

Frame* Movie::FrameAt(int32_t no) const { return Get<Frame>(no); }

void Movie::ImportFrom(SwfStream& stream, Dict& dict, int32_t expectedFrames) {
  {
    BusySession busy("输入帧");
    Clear();
    SetCapacity(expectedFrames);
    for (;;) {
      // The word is only examined, so the frame or the End tag still reads its own header. The
      // mask leaves the tag code: 0x0040 is code 1 and opens a frame, 0x003F is code 0 and ends
      // the timeline whatever its length bits.
      if (stream.ExamineWord() & 0xFFC0) {
        auto* frame = NewObj<Frame>(this);
        AddObj(frame);
        frame->ImportFrom(stream, dict);
      } else {
        Tag* end = NewTag(TagID_End, this);
        try {
          end->ImportFrom(stream, &dict);
        } catch (...) {
          FreeObj(end, this);
          throw;
        }
        FreeObj(end, this);
        break;
      }
      if (expectedFrames > 0) SetProgress(static_cast<int>(int64_t(Count()) * 100 / expectedFrames));
    }
  }
  if (Count() != expectedFrames) Warning("Movie.ImportFrom:Frame count changed");
}

namespace {
template <class WriteFrame>
void ExportFrames(Movie& movie, SwfStream& stream, WriteFrame writeFrame) {
  BusySession busy("输出帧");
  try {
    for (int32_t i = 1; i <= movie.Count(); ++i) {
      writeFrame(*movie.FrameAt(i));
      SetProgress(static_cast<int>(int64_t(i) * 100 / movie.Count()));
    }
  } catch (...) {
    // A failed export is closed with End too, before the error goes on to the caller.
    stream.WriteWord(TagID_End);
    throw;
  }
  stream.WriteWord(TagID_End);
}
}  // namespace

void Movie::ExportTo(SwfStream& stream, Dict&) {
  ExportFrames(*this, stream, [&](Frame& f) { f.ExportTo(stream); });
}

void Movie::ExportPlainTo(SwfStream& stream, Dict&) {
  ExportFrames(*this, stream, [&](Frame& f) { f.ExportPlainTo(stream); });
}

void Movie::ExportPreTagsTo(SwfStream& stream, Dict&) {
  for (int32_t i = 1; i <= Count(); ++i) FrameAt(i)->ExportPreTagsTo(stream);
}

}  // namespace lf
