// A tag about one character: its ID first, then bytes kept as read (font names and alignment
// zones, text settings, scaling grids, video frames). It refers to the character by key, so the
// character is written before it and renumbering reaches it.
#pragma once

#include <string>

#include "movie/GenericTag.h"

namespace lf {

class RelatedTag : public GenericTag {
 public:
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  int32_t RelatedID = -1;  // as read; the character's key is RelKey

 protected:
  // The warning when the character is gone and the ID as read is written.
  virtual std::string RecoveringText() const;
};

}  // namespace lf
