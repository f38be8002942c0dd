// Filter lists.
#include "swfstream/Filters.h"

#include <string>

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {
// Copies a filter list byte for byte, decoding only what tells each filter's length. After the
// count byte, every filter gives an id and then a body whose size is fixed by the id or worked out
// from bytes at its start. Bytes go to out as they are read, so a failure partway leaves the
// earlier ones there.
void Take(SwfStream& s, int32_t n, std::vector<uint8_t>& out) { s.ReadBytes(out, n); }

uint8_t TakeByte(SwfStream& s, std::vector<uint8_t>& out) {
  const uint8_t b = s.ReadByte();
  out.push_back(b);
  return b;
}
}  // namespace

void ReadFilterList(SwfStream& s, std::vector<uint8_t>& out) {
  const uint8_t count = TakeByte(s, out);
  for (uint8_t i = 0; i < count; ++i) {
    switch (const uint8_t id = TakeByte(s, out)) {
      case 0: Take(s, 23, out); break;  // drop shadow
      case 1: Take(s, 9, out); break;   // blur
      case 2: Take(s, 15, out); break;  // glow
      case 3: Take(s, 27, out); break;  // bevel
      case 4:                           // gradient glow
      case 7: {                         // gradient bevel
        const uint8_t colors = TakeByte(s, out);
        // Two colours leave 5 * 2 + 19 = 29 bytes after the count byte.
        Take(s, 5 * colors + 19, out);
        break;
      }
      case 5: {  // convolution
        const uint8_t x = TakeByte(s, out);
        const uint8_t y = TakeByte(s, out);
        // A 3 by 3 matrix leaves 4 * 9 + 13 = 49 bytes after its two size bytes.
        Take(s, 4 * x * y + 13, out);
        break;
      }
      case 6: Take(s, 80, out); break;  // colour matrix
      // Without a known length there is no telling where the next filter starts.
      default: CriticalError("ReadFilterList:unknown filter " + std::to_string(id));
    }
  }
}

}  // namespace lf
