// Movie helpers for tests: read a movie from bytes, write it to bytes.
#pragma once

#include "timeline/Flash.h"
#include "support/Streams.h"

namespace lf::test {

// Imports the bytes of an uncompressed movie into flash.
void ImportBytes(Flash& flash, const Bytes& bytes);
// The bytes flash writes (uncompressed).
Bytes ExportBytes(Flash& flash);
// Reads and writes the movie once.
Bytes RoundTrip(const Bytes& bytes);

}  // namespace lf::test
