// Movie helpers for tests: read a movie from bytes, write it to bytes.
#pragma once

#include "support/Streams.h"
#include "timeline/SwfMovie.h"

namespace lf::test {

// Imports the bytes of an uncompressed movie into flash.
void ImportBytes(SwfMovie& flash, const Bytes& bytes);
// The bytes flash writes (uncompressed).
Bytes ExportBytes(SwfMovie& flash);
// Reads and writes the movie once.
Bytes RoundTrip(const Bytes& bytes);

}  // namespace lf::test
