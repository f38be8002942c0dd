// Movie summaries.
#include "editing/MovieInfo.h"

#include "movie/Dict.h"
#include "timeline/Flash.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "movie/TagList.h"

namespace lf {

namespace {
void CountTimeline(const Movie& movie, std::map<std::string, int>& counts) {
  for (int32_t f = 1; f <= movie.Count(); ++f) {
    const Frame& frame = *movie.FrameAt(f);
    for (int32_t t = 1; t <= frame.Count(); ++t) ++counts[TagName(frame.TagAt(t)->TagID)];
  }
  counts[TagName(TagID_ShowFrame)] += movie.Count();
  ++counts[TagName(TagID_End)];
}
}  // namespace

std::map<std::string, int> CountTagsByName(const Flash& flash) {
  std::map<std::string, int> counts;
  CountTimeline(*flash.Movie, counts);
  for (int32_t i = 1; i <= flash.Dict->ChrTagCount(); ++i) ++counts[TagName(flash.Dict->ChrTag(i)->TagID)];
  for (int32_t i = 1; i <= flash.Dict->SpeTagCount(); ++i) ++counts[TagName(flash.Dict->SpeTag(i)->TagID)];
  return counts;
}

}  // namespace lf
