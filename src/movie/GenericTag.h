// A tag kept as raw body bytes, written back unchanged.
#pragma once

#include "movie/Tag.h"
#include "swfstream/SwfStream.h"

namespace lf {

class GenericTag : public Tag {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  Child<SwfStream> Body;
};

}  // namespace lf
