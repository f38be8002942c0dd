// DefineSprite, a character with a timeline of its own, and DefineMovie, a character that
// names an external movie.
#pragma once

#include <string>

#include "movie/Tag.h"
#include "timeline/FrameList.h"

namespace lf {


class DefineSpriteTag final : public Tag {
 public:
  DefineSpriteTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;
  bool KeepsDamagedBody() const override { return false; }

  Child<lf::FrameList> Frames;
};

class DefineMovieTag final : public Tag {
 public:
  DefineMovieTag();
  void Clear() override { Source.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  std::string Source;
};

}  // namespace lf
