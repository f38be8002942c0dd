// Raw tags.
#include "movie/GenericTag.h"

#include <algorithm>

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

void GenericTag::Clear() {
  Tag::Clear();
  if (body_) body_->Clear();
}

SwfStream* GenericTag::Body() const {
  if (!body_) body_ = MakeOwned<SwfStream>();
  return body_.get();
}

void GenericTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  if (length <= 0 && !body_) return;
  // Bitmaps, sounds and the like stay in the loaded file until they change.
  Body()->TakeBytes(stream, length);
}

void GenericTag::ExportBodyTo(SwfStream& stream) {
  if (!body_) return;
  body_->SetPos(1);
  body_->CopyTo(stream, body_->Size());
}

}  // namespace lf
