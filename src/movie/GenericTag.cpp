// Raw tags.
#include "movie/GenericTag.h"

#include <algorithm>

#include "swfstream/SwfStream.h"

namespace lf {

void GenericTag::Init() {
  Tag::Init();
  Body = NewObj<SwfStream>(this);
}

void GenericTag::Clear() {
  Tag::Clear();
  Body->Clear();
}

void GenericTag::Done() {
  FreeObj(Body, this);
  Tag::Done();
}

void GenericTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  // A declared length past the data must not size the buffer; the copy then fails at the end.
  Body->SetCapacity(std::min(length, std::max(stream.Remaining(), 0)));
  Body->CopyFrom(stream, length);
}

void GenericTag::ExportBodyTo(SwfStream& stream) {
  Body->SetPos(1);
  Body->CopyTo(stream, Body->Size());
}

}  // namespace lf
