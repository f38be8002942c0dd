// A tag kept as raw body bytes, written back unchanged.
#pragma once

#include "movie/Tag.h"
#include "swfstream/SwfStream.h"

namespace lf {

class GenericTag : public Tag {
 public:
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  // The bytes, a stream made on first use: many raw tags (every ShowFrame) have none.
  SwfStream* Body() const;

 private:
  mutable Owned<SwfStream> body_;
};

}  // namespace lf
