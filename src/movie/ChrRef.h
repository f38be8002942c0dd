// A reference to a character: the ID as read, kept to fall back on, and the key it resolved to.
#pragma once

#include <string>

#include "movie/Tag.h"

namespace lf {

class Dict;
class SwfStream;

// The ID to write for a key: its current ID, or, when the key names no character, the ID as
// read (-1 for none) with the warning `recovering`; 65535 when there is neither.
uint16_t ChrIDForWrite(const Dict* dict, ChrKey key, int32_t idAsRead, const std::string& recovering);

struct ChrRef {
  int32_t ID = -1;  // as read, 16 bits signed: 65535 is -1, no character
  ChrKey Key = 0;

  void Clear() { *this = ChrRef(); }
  // Reads the UI16 ID and resolves it in the dictionary (no key without a dictionary).
  void ReadFrom(SwfStream& stream, const Dict* dict);
  void WriteTo(SwfStream& stream, const Dict* dict, const std::string& recovering) const;
};

}  // namespace lf
