// Movie summaries.
#include "editing/MovieInfo.h"

#include <cstdint>
#include <vector>

#include "movie/Dict.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "movie/TagList.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {
// Counted by code first: a name is made once per code, not once per tag. A slot for every
// code: a large movie has hundreds of thousands of tags to count.
using CodeCounts = std::vector<int>;

void CountTimeline(const FrameList& movie, CodeCounts& counts) {
  for (int32_t f = 1; f <= movie.Count(); ++f) {
    const Frame& frame = *movie.FrameAt(f);
    for (int32_t t = 1; t <= frame.Count(); ++t) ++counts[frame.TagAt(t)->TagID];
  }
  counts[TagID_ShowFrame] += movie.Count();
  ++counts[TagID_End];
}
}  // namespace

std::map<std::string, int> CountTagsByName(const SwfMovie& flash) {
  CodeCounts codes(size_t{UINT16_MAX} + 1, 0);
  CountTimeline(*flash.Frames, codes);
  for (int32_t i = 1; i <= flash.Dict->ChrTagCount(); ++i) ++codes[flash.Dict->ChrTag(i)->TagID];
  for (int32_t i = 1; i <= flash.Dict->SpecialTagCount(); ++i) ++codes[flash.Dict->SpecialTag(i)->TagID];
  std::map<std::string, int> counts;
  for (size_t code = 0; code < codes.size(); ++code)
    if (codes[code] != 0) counts[TagName(static_cast<uint16_t>(code))] += codes[code];
  return counts;
}

}  // namespace lf
