// Reading and writing timelines.
#include "timeline/FrameList.h"

#include <algorithm>
#include <vector>

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "movie/Dict.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/DisplayList.h"
#include "timeline/Frame.h"
#include "timeline/NewTag.h"
#include "timeline/SwfMovie.h"

namespace lf {

// Plays, measures, reads and writes a timeline, held as a list of frames numbered from 1.
// GotoFrame applies frame tags to the layer list, and CurFrame says which frame that list shows,
// so the two must change together. GetBounds, when it has no stored result, plays all frames
// through the same state and leaves the last one current. Export sorts the dictionary's tags by
// the frame and order they were read in and hands each frame its own run of them.
FrameList::FrameList() {
  SetGrowBy(256);
}

lf::LayerList* FrameList::LayerList() const {
  return layerList_ ? layerList_.get() : &layerList_.Emplace();
}

void FrameList::Clear() {
  ObjList::Clear();
  layerList_.Reset();
  CurFrame = 0;
  DeclaredFrames = 0;
  BoundsValid = false;
}

// Moving on applies only the new frames; moving back clears the layers and replays from the first.
// From frame 5, going to 8 applies 6 to 8, going to 3 applies 1 to 3, and going to 5 applies
// nothing.
int32_t FrameList::GotoFrame(int32_t n) {
  if (Count() == 0) {
    if (layerList_) layerList_->Clear();
    CurFrame = 0;
    return 0;
  }
  n = std::clamp(n, 1, Count());
  int32_t start = CurFrame + 1;
  lf::LayerList* layers = LayerList();
  if (n < CurFrame) {
    layers->Clear();
    start = 1;
  }
  for (int32_t f = start; f <= n; ++f) {
    layers->FrameActions.clear();
    Frame* frame = FrameAt(f);
    for (int32_t t = 1; t <= frame->Count(); ++t) layers->ApplyTag(frame->TagAt(t));
  }
  CurFrame = n;
  return n;
}

void FrameList::ClearDisplay() {
  if (layerList_) layerList_->Clear();
  CurFrame = 0;
}

void FrameList::GetBounds(SwfRect& rect, const Dict& dict) {
  if (BoundsValid) return rect.Assign(&Bounds);
  // A timeline that comes to measure itself through its own contents gets a minimal rectangle here
  // instead of endless recursion.
  if (measuring_) return rect.SetMinimal();
  measuring_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{measuring_};
  // Without this, a list already at frame 1 would be measured as it stands, since GotoFrame(1)
  // would apply nothing.
  ClearDisplay();
  if (Count() == 0) {
    rect.SetMinimal();
  } else {
    GotoFrame(1);
    LayerList()->GetBounds(rect, dict);
    SwfRect scratch;
    for (int32_t f = 2; f <= Count(); ++f) {
      GotoFrame(f);
      LayerList()->GetBounds(scratch, dict);
      rect.Union(&scratch);
    }
  }
  Bounds.Assign(&rect);
  BoundsValid = true;
}

Frame* FrameList::FrameAt(int32_t no) const { return Get<Frame>(no); }

int32_t FrameList::FrameCountToWrite() const { return std::max(ShownFrameCount(), DeclaredFrames); }

// Five frames with the last one not shown count as four.
int32_t FrameList::ShownFrameCount() const { return Count() - (Count() > 0 && !FrameAt(Count())->Shown ? 1 : 0); }

void FrameList::ImportFrom(SwfStream& stream, Dict& dict, int32_t expectedFrames) {
  {
    BusySession busy(Text(Txt::BusyReadingFrames));
    Clear();
    DeclaredFrames = expectedFrames;
    SetCapacity(expectedFrames);
    for (;;) {
      // Several tools end a timeline after its last ShowFrame without an End tag; players
      // play such movies, and the save writes the End tag.
      if (stream.Remaining() < 2) {
        MendWarning("Movie.ImportFrom:End tag missing");
        break;
      }
      // The tag code is the upper ten bits, so zero there is the End tag whatever the length bits
      // hold: 0x0040 starts a frame, 0x0000 ends the timeline.
      if (stream.ExamineWord() & 0xFFC0) {
        auto* frame = Emplace<Frame>();
        frame->ImportFrom(stream, dict, MainTimeline ? Count() : 0);
      } else {
        Owned<Tag> end(NewTag(TagID_End, nullptr));
        end->ImportFrom(stream, &dict);
        break;
      }
      if (expectedFrames > 0) SetProgress(static_cast<int>(int64_t(Count()) * 100 / expectedFrames));
    }
  }
  if (ShownFrameCount() != expectedFrames) Warning("Movie.ImportFrom:Frame count changed");
}

namespace {
template <class WriteFrame>
void ExportFrames(FrameList& movie, SwfStream& stream, WriteFrame writeFrame) {
  BusySession busy(Text(Txt::BusyWritingFrames));
  try {
    for (int32_t i = 1; i <= movie.Count(); ++i) {
      writeFrame(*movie.FrameAt(i));
      SetProgress(static_cast<int>(int64_t(i) * 100 / movie.Count()));
    }
  } catch (...) {
    // A failed frame still gets an End tag after it, so the timeline is closed before the error
    // goes on.
    stream.WriteWord(TagID_End);
    throw;
  }
  stream.WriteWord(TagID_End);
}
}  // namespace

void FrameList::ExportTo(SwfStream& stream, Dict& dict, const WriteDrain& drain) {
  // Characters are written where they were read; those the program added since, just before
  // their first use (and not at all when nothing uses them).
  // In one array by frame, then by reading order: a frame's are a span of it.
  std::vector<Tag*> homes;
  auto addHome = [&](Tag* tag) {
    // The range test also keeps the walk below going: a tag with HomeFrame 0 would sort first,
    // match no frame and hold back those after it.
    if (tag->HomeFrame >= 1 && tag->HomeFrame <= Count()) homes.push_back(tag);
  };
  homes.reserve(static_cast<size_t>(dict.ChrTagCount()) + static_cast<size_t>(dict.SpecialTagCount()));
  for (int32_t i = 1; i <= dict.ChrTagCount(); ++i) addHome(dict.ChrTag(i));
  for (int32_t i = 1; i <= dict.SpecialTagCount(); ++i) addHome(dict.SpecialTag(i));
  std::stable_sort(homes.begin(), homes.end(), [](const Tag* a, const Tag* b) {
    return a->HomeFrame != b->HomeFrame ? a->HomeFrame < b->HomeFrame : a->HomeOrder < b->HomeOrder;
  });
  int32_t no = 0;
  size_t next = 0;
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{dict.KeepHomes, dict.KeepHomes};
  dict.KeepHomes = true;
  ExportFrames(*this, stream, [&](Frame& f) {
    // Homes in frames 1, 1 and 3 give frame 1 a span of two, frame 2 an empty one and frame 3 a
    // span of one.
    const size_t first = next;
    const int32_t frameNo = ++no;
    while (next < homes.size() && homes[next]->HomeFrame == frameNo) ++next;
    f.ExportTo(stream, std::span<Tag* const>(homes.data() + first, next - first), drain);
  });
}

void FrameList::ExportPlainTo(SwfStream& stream, Dict&) {
  ExportFrames(*this, stream, [&](Frame& f) { f.ExportPlainTo(stream); });
}

void FrameList::ExportPreTagsTo(SwfStream& stream, Dict&) {
  for (int32_t i = 1; i <= Count(); ++i) FrameAt(i)->ExportPreTagsTo(stream);
}

}  // namespace lf
