// Movie helpers.
#include "support/Movies.h"

namespace lf::test {

// Carries movies between byte arrays and the model through in-memory streams; a round trip uses a
// fresh Flash object.
void ImportBytes(Flash& flash, const Bytes& bytes) {
  StreamPtr s(bytes);
  flash.ImportFrom(*s);
}

Bytes ExportBytes(Flash& flash) {
  StreamPtr s;
  flash.ExportTo(*s);
  return s->Bytes();
}

Bytes RoundTrip(const Bytes& bytes) {
  Scoped<Flash> flash;
  ImportBytes(*flash, bytes);
  return ExportBytes(*flash);
}

}  // namespace lf::test
