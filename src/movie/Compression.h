// The compressed forms of a movie file: CWS (zlib) and ZWS (LZMA) after the 8-byte header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "swfstream/ByteBuffer.h"

namespace lf {

enum class Compression { None, Zlib, Lzma };

// "none", "zlib", "lzma".
const char* CompressionName(Compression c);

struct Inflated {
  ByteBuffer bytes;            // what could be decompressed, never more than asked for
  bool damaged = false;        // the compressed data ended early or was corrupt
};

// Decompresses the body of a CWS file (the bytes after its 8-byte header), at most maxBytes.
Inflated InflateZlib(const uint8_t* data, size_t size, size_t maxBytes);
// Decompresses the body of a ZWS file (the bytes after its 8-byte header: UI32 compressed
// size, 5 bytes of LZMA properties, the LZMA data), at most maxBytes.
Inflated InflateLzma(const uint8_t* data, size_t size, size_t maxBytes);

// Compresses the body that follows a movie's 8-byte header, given in pieces: each piece's output
// goes to `out` as it is made, so that neither the body nor its compressed form need be whole in
// memory. LZMA's output starts with 4 bytes that stand for the size of its data: LzmaDataSize,
// once finished, is what they must say.
class Deflater {
 public:
  using Out = std::function<void(const uint8_t* data, size_t size)>;
  // `kind` is Zlib or Lzma. Returns false from Add and Finish on a library failure.
  Deflater(Compression kind, Out out);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  bool Add(const uint8_t* data, size_t size);
  bool Finish();
  uint32_t LzmaDataSize() const { return lzmaData_; }

 private:
  bool Run(const uint8_t* data, size_t size, bool finish);
  void Emit(const uint8_t* data, size_t size);
  Compression kind_;
  Out out_;
  struct State;
  std::unique_ptr<State> state_;
  bool failed_ = false;
  uint64_t produced_ = 0;  // bytes the library has made
  uint32_t lzmaData_ = 0;
};

}  // namespace lf
