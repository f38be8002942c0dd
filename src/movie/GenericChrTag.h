// A character tag whose body is its ID and raw bytes; the ID is renumbered, the bytes kept.
#pragma once

#include "movie/GenericTag.h"

namespace lf {

class GenericChrTag : public GenericTag {
 public:
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
};

}  // namespace lf
