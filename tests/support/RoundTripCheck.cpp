// The round trip of a real movie.
#include "support/RoundTripCheck.h"

#include "editing/MovieCensus.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "movie/Compression.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "platform/Prompter.h"
#include "support/Streams.h"
#include "swfstream/SwfStream.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf::test {

namespace {

// Loads a movie, saves it, loads the saved bytes into a second movie and saves that, noting
// differences in a report. Two views are compared: the model's census and counts for the two
// loaded movies, and raw tag counts for the two files. The raw counts come from the bytes rather
// than the model, so they also show tags that the first load itself lost.
uint32_t Le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

// Walks the records from pos up to end, which must not exceed b.size(); a header cut short ends
// the walk quietly.
void CountTags(const Bytes& b, size_t pos, size_t end, std::map<std::string, int>& counts) {
  while (pos + 2 <= end) {
    const uint32_t header = Le(b, pos, 2);
    const uint16_t code = static_cast<uint16_t>(header >> 6);
    size_t length = header & 0x3F;
    pos += 2;
    if (length == 0x3F) {
      if (pos + 4 > end) return;
      length = Le(b, pos, 4);
      pos += 4;
    }
    // A length that runs past the end is clipped, so pos stays in range and the loop test ends the
    // walk.
    const size_t bodyEnd = std::min(end, pos + length);
    if (code == TagID_End) {
      if (end == b.size()) return;  // the main timeline ends; a sprite's End is part of it
    } else {
      ++counts[TagName(code)];
    }
    // Four bytes of sprite ID and frame count precede the nested tags.
    if (code == TagID_DefineSprite && pos + 4 <= bodyEnd) CountTags(b, pos + 4, bodyEnd, counts);
    pos = bodyEnd;
  }
}

Bytes Saved(SwfMovie& flash) {
  StreamPtr s;
  flash.SaveToStream(*s);
  return s->Bytes();
}

}  // namespace

std::map<std::string, int> RawTagCounts(const Bytes& file) {
  std::map<std::string, int> counts;
  if (file.size() < 9) return counts;
  Bytes b;
  if (file[0] == 'F') {
    b = file;
  } else {
    // The length field counts the eight header bytes too: 1000 allows 992 inflated bytes, and a
    // field of 8 or less gives 0 instead of wrapping round.
    const size_t max = Le(file, 4, 4) > 8 ? Le(file, 4, 4) - 8 : 0;
    const Inflated in = file[0] == 'C' ? InflateZlib(file.data() + 8, file.size() - 8, max)
                                       : InflateLzma(file.data() + 8, file.size() - 8, max);
    b.assign(file.begin(), file.begin() + 8);
    b.insert(b.end(), in.bytes.begin(), in.bytes.end());
  }
  if (b.size() < 9) return counts;
  // The top five bits of byte 8 give the width of the four RECT fields. For 0x78 that is 15, so 65
  // bits fill 9 bytes, and with 4 more for frame rate and count the tags start at 21.
  const size_t rectBits = 5 + 4 * (b[8] >> 3);
  CountTags(b, 8 + (rectBits + 7) / 8 + 4, b.size(), counts);
  return counts;
}

std::string RoundTripReport::Problems() const {
  std::string out;
  if (!loadError.empty()) out += "does not load: " + loadError + "\n";
  for (const auto& e : lostOnReload) out += "lost on reload: " + e + "\n";
  if (!sameFrames) out += "the reloaded movie has other frame or character counts\n";
  if (!stableBytes) out += "the second save differs from the first\n";
  for (const auto& [name, n] : dropped) out += "the save dropped " + std::to_string(n) + " " + name + "\n";
  return out;
}

RoundTripReport CheckRoundTrip(const Bytes& file) {
  RoundTripReport r;
  r.version = file.size() > 3 ? file[3] : 0;
  FixedPrompter yesToAll(Answer::YesToAll);
  Prompter* previous = CurrentPrompter();
  SetPrompter(&yesToAll);
  ResetErrors();
  try {
    Scoped<SwfMovie> first;
    try {
      first->LoadFromBytes(file.data(), file.size(), "movie");
    } catch (const MyException& e) {
      r.loadError = e.what();
    }
    if (r.loadError.empty()) {
      r.frames = first->Frames->Count();
      r.characters = first->Dict->ChrTagCount();
      const auto census = WrittenTagCensus(*first);
      r.tags = static_cast<int>(census.size());
      r.saved = Saved(*first);
      Scoped<SwfMovie> second;
      second->LoadFromBytes(r.saved.data(), r.saved.size(), "saved");
      r.lostOnReload = MissingFrom(census, WrittenTagCensus(*second));
      r.sameFrames = second->Frames->Count() == r.frames && second->Dict->ChrTagCount() == r.characters;
      r.stableBytes = Saved(*second) == r.saved;
      const auto before = RawTagCounts(file);
      const auto after = RawTagCounts(r.saved);
      for (const auto& [name, n] : before) {
        const auto it = after.find(name);
        const int kept = it == after.end() ? 0 : it->second;
        // Only losses count: 3 before and 1 after records 2, while a tag the save adds is ignored.
        if (kept < n) r.dropped[name] = n - kept;
      }
    }
  } catch (const MyException& e) {
    r.loadError = std::string("the saved movie does not load: ") + e.what();
  }
  // Reached after a caught MyException too; yesToAll is local, so it must not stay installed.
  SetPrompter(previous);
  ResetErrors();
  return r;
}

}  // namespace lf::test
