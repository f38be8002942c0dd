// The compressed forms of a movie file: CWS (zlib) and ZWS (LZMA) after the 8-byte header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lf {

enum class Compression { None, Zlib, Lzma };

// "none", "zlib", "lzma".
const char* CompressionName(Compression c);

struct Inflated {
  std::vector<uint8_t> bytes;  // what could be decompressed, never more than asked for
  bool damaged = false;        // the compressed data ended early or was corrupt
};

// Decompresses the body of a CWS file (the bytes after its 8-byte header), at most maxBytes.
Inflated InflateZlib(const uint8_t* data, size_t size, size_t maxBytes);
// Decompresses the body of a ZWS file (the bytes after its 8-byte header: UI32 compressed
// size, 5 bytes of LZMA properties, the LZMA data), at most maxBytes.
Inflated InflateLzma(const uint8_t* data, size_t size, size_t maxBytes);

// The compressed bodies that follow the 8-byte header; empty on a library failure.
std::vector<uint8_t> DeflateZlib(const uint8_t* data, size_t size);
std::vector<uint8_t> DeflateLzma(const uint8_t* data, size_t size);

}  // namespace lf
