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
  // A declared length past the data must not size the buffer; the copy then fails at the end.
  const int32_t n = std::max(0, std::min(length, stream.Remaining()));
  if (stream.Kept() && stream.BitMask() == 128) {
    // Bitmaps, sounds and the like stay in the loaded file until they change.
    Body->View(stream.Data() + (stream.Pos() - 1), n, true);
    stream.SetPos(stream.Pos() + n);
    if (n < length) CriticalError("BitStream:End of data");
    return;
  }
  Body->SetCapacity(n);
  Body->CopyFrom(stream, length);
}

void GenericTag::ExportBodyTo(SwfStream& stream) {
  Body->SetPos(1);
  Body->CopyTo(stream, Body->Size());
}

}  // namespace lf
