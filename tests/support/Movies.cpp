// Movie helpers.
#include "support/Movies.h"

namespace lf::test {

// Carries a movie between byte vectors and a SwfMovie through a scratch stream freed when each
// helper returns.
void ImportBytes(SwfMovie& flash, const Bytes& bytes) {
  StreamPtr s(bytes);
  flash.ImportFrom(*s);
}

Bytes ExportBytes(SwfMovie& flash) {
  StreamPtr s;
  flash.ExportTo(*s);
  return s->Bytes();
}

Bytes RoundTrip(const Bytes& bytes) {
  Scoped<SwfMovie> flash;
  ImportBytes(*flash, bytes);
  return ExportBytes(*flash);
}

}  // namespace lf::test
