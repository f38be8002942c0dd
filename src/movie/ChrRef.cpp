// Character references.
#include "movie/ChrRef.h"

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Turns an ID into a key on reading and the key back into an ID on writing, so a character
// renumbered in between is written under its current ID. The ID as read serves only when the key
// finds nothing.
uint16_t ChrIDForWrite(const Dict* dict, ChrKey key, int32_t idAsRead, const std::string& recovering) {
  int32_t id = dict ? dict->ChrIDOfKey(key) : -1;
  if (id == -1 && idAsRead != -1) {
    WarningOnce(recovering);
    id = idAsRead;
  }
  return static_cast<uint16_t>(id);  // 65535 when there is neither
}

void ChrRef::ReadFrom(SwfStream& stream, const Dict* dict) {
  ID = static_cast<int16_t>(stream.ReadWord());
  Key = dict ? dict->KeyOfReference(ID) : 0;
}

void ChrRef::WriteTo(SwfStream& stream, const Dict* dict, const std::string& recovering) const {
  stream.WriteWord(ChrIDForWrite(dict, Key, ID, recovering));
}

}  // namespace lf
