// Raw tags.
#include "movie/GenericTag.h"

#include <algorithm>

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

void GenericTag::Init() {
  Tag::Init();
  Body = MakeChild<SwfStream>(this);
}

void GenericTag::Clear() {
  Tag::Clear();
  Body->Clear();
}

void GenericTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  // Bitmaps, sounds and the like stay in the loaded file until they change.
  Body->TakeBytes(stream, length);
}

void GenericTag::ExportBodyTo(SwfStream& stream) {
  Body->SetPos(1);
  Body->CopyTo(stream, Body->Size());
}

}  // namespace lf
