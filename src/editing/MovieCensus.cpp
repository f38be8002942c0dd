// Tag censuses.
#include "editing/MovieCensus.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "foundation/MyUtils.h"
#include "movie/Dict.h"
#include "timeline/Flash.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {
void TimelineCensus(const Movie& movie, const std::string& prefix, std::vector<std::string>& out) {
  for (int32_t f = 1; f <= movie.Count(); ++f) {
    const Frame& frame = *movie.FrameAt(f);
    for (int32_t t = 1; t <= frame.Count(); ++t)
      out.push_back(prefix + "frame " + std::to_string(f) + ": " + TagName(frame.TagAt(t)->TagID));
  }
}
}  // namespace

std::vector<std::string> WrittenTagCensus(Flash& flash) {
  // A write marks what the dictionary writes; only the marks are wanted, not the bytes.
  Owned<SwfStream> sink = MakeOwned<SwfStream>();
  sink->Sink();
  flash.ExportTo(*sink);
  return CensusOfLastWrite(flash);
}

std::vector<std::string> CensusOfLastWrite(const Flash& flash) {
  std::vector<std::string> out;
  TimelineCensus(*flash.Movie, "", out);
  const Dict& dict = *flash.Dict;
  for (int32_t i = 1; i <= dict.ChrTagCount(); ++i) {
    Tag* tag = dict.ChrTag(i);
    if (!tag->Exported) continue;
    const std::string name = TagName(tag->TagID) + " " + std::to_string(static_cast<uint16_t>(tag->ChrID()));
    out.push_back(name);
    if (auto* sprite = dynamic_cast<DefineSpriteTag*>(tag)) TimelineCensus(*sprite->Movie, name + " ", out);
  }
  for (int32_t i = 1; i <= dict.SpeTagCount(); ++i)
    if (dict.SpeTag(i)->Exported) out.push_back(TagName(dict.SpeTag(i)->TagID));
  return out;
}

std::vector<std::string> MissingFrom(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::map<std::string, int> left;
  for (const auto& e : after) ++left[e];
  std::vector<std::string> missing;
  for (const auto& e : before) {
    if (left[e] > 0) --left[e];
    else missing.push_back(e);
  }
  return missing;
}

std::string TryLoad(Flash& flash, const std::string& file) {
  try {
    flash.LoadFromFile(file);
    return "";
  } catch (const MyException& e) {
    return e.what();
  }
}

std::string SaveChecked(Flash& flash, const std::string& out, bool keepOnLoss) {
  try {
    // The save's own write marks what the movie writes: no second write is needed to count it.
    flash.SaveToFile(out, true);
    const auto before = CensusOfLastWrite(flash);
    std::string reason;
    std::vector<std::string> after;
    {
      Owned<Flash> back = MakeOwned<Flash>();
      // The questions of the read-back were answered when the movie was read.
      MutedDiagnostics quiet(true);
      reason = TryLoad(*back, out);
      if (reason.empty()) after = WrittenTagCensus(*back);
    }
    if (!reason.empty()) {
      if (!keepOnLoss) std::remove(out.c_str());
      return out + ": the saved movie cannot be read back: " + reason;
    }
    const auto missing = MissingFrom(before, after);
    if (missing.empty()) return "";
    std::string text = out + ": the saved movie lost " + std::to_string(missing.size()) + " tag(s):";
    for (const auto& m : missing) text += "\n  " + m;
    if (!keepOnLoss) std::remove(out.c_str());
    return text;
  } catch (const MyException& e) {
    return out + ": " + e.what();
  }
}

std::string ReplaceChecked(Flash& flash, const std::string& file, const std::string& backupSuffix, std::string& backup) {
  const std::string kept = "; " + file + " is left as it was";
  std::string target;
  try {
    target = SaveTarget(file, "Error saving");
  } catch (const MyException& e) {
    return e.what();
  }
  // Beside the file it replaces, so that the rename stays on one file system.
  const std::string fresh = target + ".linkforge-new";
  if (const std::string problem = SaveChecked(flash, fresh, false); !problem.empty()) return problem + kept;
  struct stat st {};
  int err = 0;
  if (::stat(target.c_str(), &st) == 0 && ::chmod(fresh.c_str(), st.st_mode & 07777) != 0) err = errno;
  if (err == 0 && !backupSuffix.empty()) {
    try {
      backup = CopyToFreeName(file, file + backupSuffix);
    } catch (const MyException& e) {
      std::remove(fresh.c_str());
      return e.what() + kept;
    }
  }
  if (err == 0 && ::rename(fresh.c_str(), target.c_str()) != 0) err = errno;
  if (err == 0) return "";
  std::remove(fresh.c_str());
  return "Error saving " + file + ": " + SystemReason(err) + kept;
}

}  // namespace lf
