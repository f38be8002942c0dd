// Raw character tags.
#include "movie/GenericChrTag.h"

#include "swfstream/SwfStream.h"

namespace lf {

// Splits the two-byte ID off the front of a character's body, so that it can change while
// GenericTag carries the rest.
void GenericChrTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  SetChrID(static_cast<int16_t>(stream.ReadWord()));
  GenericTag::ImportBodyFrom(stream, length - 2);
}

void GenericChrTag::ExportBodyTo(SwfStream& stream) {
  stream.WriteWord(static_cast<uint16_t>(ChrID()));
  GenericTag::ExportBodyTo(stream);
}

}  // namespace lf
