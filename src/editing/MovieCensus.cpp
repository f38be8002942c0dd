// Tag censuses.
#include "editing/MovieCensus.h"

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "movie/Dict.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {
// Walks one timeline by 1-based frames and tags and visits an entry for each tag in it. The
// owner's code and id become spriteCode and sprite, while id stays -1 because a frame tag is told
// by its place. No Exported mark is looked at here, so the caller decides whether the timeline
// counts at all.
template <class Visit>
void EachTimelineEntry(const FrameList& movie, const CensusEntry& owner, Visit& visit) {
  for (int32_t f = 1; f <= movie.Count(); ++f) {
    const Frame& frame = *movie.FrameAt(f);
    for (int32_t t = 1; t <= frame.Count(); ++t) {
      CensusEntry entry;
      entry.code = frame.TagAt(t)->TagID;
      entry.spriteCode = owner.code;
      entry.sprite = owner.id;
      entry.frame = f;
      visit(entry);
    }
  }
}

// The entries of the tags the last write marked, in census order.
template <class Visit>
void EachCensusEntry(const SwfMovie& flash, Visit visit) {
  // A default entry as owner has id -1, which makes sprite -1, the value for the movie's own
  // frames.
  EachTimelineEntry(*flash.Frames, CensusEntry{}, visit);
  const Dict& dict = *flash.Dict;
  for (int32_t i = 1; i <= dict.ChrTagCount(); ++i) {
    Tag* tag = dict.ChrTag(i);
    // The marks come from a write, so one must have run first. An unmarked sprite is left out
    // together with its whole timeline.
    if (!tag->Exported) continue;
    CensusEntry entry;
    entry.code = tag->TagID;
    // The cast keeps the ID within 0 to 65535, so it can't be mistaken for the -1 that means no
    // character.
    entry.id = static_cast<uint16_t>(tag->ChrID());
    visit(entry);
    if (auto* sprite = dynamic_cast<DefineSpriteTag*>(tag)) EachTimelineEntry(*sprite->Frames, entry, visit);
  }
  for (int32_t i = 1; i <= dict.SpecialTagCount(); ++i) {
    if (!dict.SpecialTag(i)->Exported) continue;
    CensusEntry entry;
    entry.code = dict.SpecialTag(i)->TagID;
    visit(entry);
  }
}

// Marks in the model what the movie writes; only the marks are wanted, not the bytes.
void MarkWrite(SwfMovie& flash) {
  Owned<SwfStream> sink = MakeOwned<SwfStream>();
  sink->Sink();
  flash.ExportTo(*sink);
}

// The 16-bit cast prints the ID unsigned.
std::string CharacterText(uint16_t code, int32_t id) {
  return TagName(code) + " " + std::to_string(static_cast<uint16_t>(id));
}
}  // namespace

// The frame number decides the form: dictionary entries keep frame 0 and frame tags count from 1.
// An entry with frame 1, sprite 3 and the code of PlaceObject2 gives the sprite's name and 3, then
// "frame 1: PlaceObject2".
std::string CensusText(const CensusEntry& e) {
  if (e.frame > 0) {
    const std::string prefix = e.sprite == -1 ? "" : CharacterText(e.spriteCode, e.sprite) + " ";
    return prefix + "frame " + std::to_string(e.frame) + ": " + TagName(e.code);
  }
  return e.id == -1 ? TagName(e.code) : CharacterText(e.code, e.id);
}

Census WrittenTagCensus(SwfMovie& flash) {
  MarkWrite(flash);
  return CensusOfLastWrite(flash);
}

void AnswerWithWrite(SwfMovie& flash, CensusCheck& check) {
  MarkWrite(flash);
  EachCensusEntry(flash, [&check](const CensusEntry& entry) { check.Answer(entry); });
}

Census CensusOfLastWrite(const SwfMovie& flash) {
  // Counted first: a census of a large movie takes megabytes, and growing it would take more.
  size_t count = 0;
  EachCensusEntry(flash, [&count](const CensusEntry&) { ++count; });
  Census out;
  // Nothing changes the marks between the two passes, so the count is exact and the vector doesn't
  // grow while it is filled.
  out.reserve(count);
  EachCensusEntry(flash, [&out](const CensusEntry& entry) { out.push_back(entry); });
  return out;
}

// Sorts positions instead of entries, so before_ keeps the census order that Missing reports in.
// The positions are 32 bits wide, hence the limit. Members are initialised in the order of their
// declaration, so before_ is already filled when answered_ takes its size; before_ must stay
// declared first.
CensusCheck::CensusCheck(Census before) : before_(std::move(before)), answered_(before_.size(), 0) {
  if (before_.size() > UINT32_MAX) CriticalError("CensusCheck:too many tags");
  sorted_.resize(before_.size());
  for (size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = static_cast<uint32_t>(i);
  std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
    // Equal entries are ordered by position, so a run's answered ones are its earliest in the
    // census and the later ones are left over.
    return before_[a] < before_[b] || (before_[a] == before_[b] && a < b);
  });
}

// Finds the run of equal entries by binary search and answers its next free place. For a census A,
// B, A with A before B, sorted_ is 0, 2, 1: the first A sets answered_[0] to 1, the second to 2,
// and a third finds B at place 2 and changes nothing.
void CensusCheck::Answer(const CensusEntry& entry) {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), entry,
                             [this](uint32_t at, const CensusEntry& e) { return before_[at] < e; });
  const auto run = static_cast<size_t>(it - sorted_.begin());
  // An entry the census doesn't hold is ignored, so tags that only the other write has are not
  // reported.
  if (run == sorted_.size() || !(before_[sorted_[run]] == entry)) return;
  const size_t next = run + answered_[run];
  if (next < sorted_.size() && before_[sorted_[next]] == entry) ++answered_[run];
}

std::vector<std::string> CensusCheck::Missing() const {
  std::vector<uint32_t> left;
  for (size_t run = 0; run < sorted_.size();) {
    size_t end = run + 1;
    while (end < sorted_.size() && before_[sorted_[end]] == before_[sorted_[run]]) ++end;
    // Skips the answered front of the run. With three equal entries and one answer, the last two
    // are missing.
    for (size_t k = run + answered_[run]; k < end; ++k) left.push_back(sorted_[k]);
    run = end;
  }
  // The positions were gathered in entry order; sorting them as numbers brings back the census
  // order.
  std::sort(left.begin(), left.end());
  std::vector<std::string> missing;
  missing.reserve(left.size());
  for (uint32_t at : left) missing.push_back(CensusText(before_[at]));
  return missing;
}

std::vector<std::string> MissingFrom(const Census& before, const Census& after) {
  CensusCheck check(before);
  for (const CensusEntry& e : after) check.Answer(e);
  return check.Missing();
}

std::string SaveChecked(SwfMovie& flash, const std::string& out, bool keepOnLoss, AfterSave after) {
  try {
    // The save's own write marks what the movie writes: no second write is needed to count it.
    flash.SaveToFile(out, true);
    // The census must be taken before Empty below, since it is read from the model's tags and
    // their marks. The check then holds its own copy and no longer needs the movie.
    CensusCheck check(CensusOfLastWrite(flash));
    if (after == AfterSave::EmptyMovie) {
      flash.Empty();
      // The movie's heap memory sits below the census: without a trim the read-back could not
      // have it back.
      malloc_trim(0);
    }
    std::string reason;
    {
      Owned<SwfMovie> back = MakeOwned<SwfMovie>();
      // The questions of the read-back were answered when the movie was read.
      MutedDiagnostics quiet(true);
      reason = TryLoad(*back, out);
      // Entries are found by the marks of a write, so the movie read back goes through one of its
      // own.
      if (reason.empty()) AnswerWithWrite(*back, check);
    }
    if (!reason.empty()) {
      if (!keepOnLoss) std::remove(out.c_str());
      return out + ": the saved movie cannot be read back: " + reason;
    }
    const auto missing = check.Missing();
    if (missing.empty()) return "";
    std::string text = out + ": the saved movie lost " + std::to_string(missing.size()) + " tag(s):";
    for (const auto& m : missing) text += "\n  " + m;
    if (!keepOnLoss) std::remove(out.c_str());
    return text;
  } catch (const MyException& e) {
    return out + ": " + e.what();
  }
}

std::string ReplaceChecked(SwfMovie& flash, const std::string& file, const std::string& backupSuffix, std::string& backup,
                           AfterSave after) {
  const std::string kept = "; " + file + " is left as it was";
  std::string target;
  try {
    // Later steps work on the resolved target, while messages and the backup's name use the name
    // the caller gave.
    target = SaveTarget(file, "Error saving");
  } catch (const MyException& e) {
    return e.what();
  }
  // Beside the file it replaces, so that the rename stays on one file system.
  const std::string fresh = target + ".linkforge-new";
  // The new file is removed when it lost anything, and the old one has not been touched yet.
  if (const std::string problem = SaveChecked(flash, fresh, false, after); !problem.empty()) return problem + kept;
  struct stat st {};
  int err = 0;
  // The mask drops the file type bits and keeps the permission, set-ID and sticky bits. When the
  // target can't be examined, for instance because it doesn't exist yet, the new file keeps its
  // own mode. A failed chmod sets err, which skips both the backup and the rename.
  if (::stat(target.c_str(), &st) == 0 && ::chmod(fresh.c_str(), st.st_mode & 07777) != 0) err = errno;
  if (err == 0 && !backupSuffix.empty()) {
    try {
      // The backup is a copy, so the old file stays in its place until the rename, and it is made
      // only after the new file has passed its check.
      backup = CopyToFreeName(file, file + backupSuffix);
    } catch (const MyException& e) {
      std::remove(fresh.c_str());
      return e.what() + kept;
    }
  }
  // The rename comes last because it is the step that replaces the old file; a failure in any step
  // before it leaves that file in place.
  if (err == 0 && ::rename(fresh.c_str(), target.c_str()) != 0) err = errno;
  if (err == 0) return "";
  std::remove(fresh.c_str());
  return "Error saving " + file + ": " + SystemReason(err) + kept;
}

}  // namespace lf
