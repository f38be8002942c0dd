// Character references.
#include "movie/ChrRef.h"

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/SwfStream.h"

namespace lf {

uint16_t ChrIDForWrite(const Dict* dict, ChrKey key, int32_t idAsRead, const std::string& recovering) {
  const int32_t id = dict ? dict->ChrIDOfKey(key) : -1;
  if (id != -1) return static_cast<uint16_t>(id);
  Warning(recovering);
  return static_cast<uint16_t>(idAsRead);
}

void ChrRef::ReadFrom(SwfStream& stream, const Dict* dict) {
  ID = stream.ReadWord();
  Key = dict ? dict->KeyOfChrID(static_cast<int16_t>(ID)) : 0;
}

void ChrRef::WriteTo(SwfStream& stream, const Dict* dict, const std::string& recovering) const {
  stream.WriteWord(ChrIDForWrite(dict, Key, ID, recovering));
}

}  // namespace lf
