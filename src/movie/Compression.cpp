// zlib and LZMA bodies of movie files.
#include "movie/Compression.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace lf {

namespace {

constexpr size_t kChunk = 64 * 1024;

enum class Step { More, End, Failed };

// Runs a decoder chunk by chunk into out until it ends, fails, or maxBytes are out.
// `step(next, room, produced)` decodes into next[0..room) and tells how much it produced.
template <class Decode>
void Drain(Inflated& out, size_t maxBytes, Decode step) {
  while (out.bytes.size() < maxBytes) {
    const size_t room = std::min(kChunk, maxBytes - out.bytes.size());
    const size_t have = out.bytes.size();
    out.bytes.resize(have + room);
    size_t produced = 0;
    const Step result = step(out.bytes.data() + have, room, produced);
    out.bytes.resize(have + produced);
    if (result == Step::End) return;
    if (result == Step::Failed) {
      out.damaged = true;
      return;
    }
  }
}

}  // namespace

const char* CompressionName(Compression c) {
  switch (c) {
    case Compression::Zlib: return "zlib";
    case Compression::Lzma: return "lzma";
    case Compression::None: break;
  }
  return "none";
}

Inflated InflateZlib(const uint8_t* data, size_t size, size_t maxBytes) {
  Inflated out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    out.damaged = true;
    return out;
  }
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
  Drain(out, maxBytes, [&z](uint8_t* next, size_t room, size_t& produced) {
    z.next_out = next;
    z.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&z, Z_NO_FLUSH);
    produced = room - z.avail_out;
    // Anything but progress or the end is damage: corrupt data, or input that ran out.
    return rc == Z_STREAM_END ? Step::End : rc == Z_OK ? Step::More : Step::Failed;
  });
  inflateEnd(&z);
  return out;
}

Inflated InflateLzma(const uint8_t* data, size_t size, size_t maxBytes) {
  Inflated out;
  if (size < 9) {
    out.damaged = true;
    return out;
  }
  // Rebuild the .lzma header the SWF form leaves out: properties, then an unknown size.
  std::vector<uint8_t> alone(data + 4, data + 9);
  alone.insert(alone.end(), 8, 0xFF);
  alone.insert(alone.end(), data + 9, data + size);
  uint32_t declared = 0;
  for (size_t i = 4; i >= 1; --i) declared = (declared << 8) | alone[i];
  // The decoder reserves the whole dictionary at once, and damaged headers declare gigabytes. No
  // match reaches further back than the body is long, and a first pass keeps to a dictionary of
  // at most 16 MB: only a body that decodes past that may need (and gets) more.
  const auto needed = static_cast<uint32_t>(std::clamp<size_t>(maxBytes, 4096, UINT32_MAX));
  const uint32_t full = std::min(declared, needed);
  constexpr uint32_t kFirstPass = 16u << 20;
  auto decode = [&](uint32_t dictionary) {
    Inflated pass;
    for (size_t i = 1; i <= 4; ++i) alone[i] = static_cast<uint8_t>(dictionary >> (8 * (i - 1)));
    lzma_stream z = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&z, UINT64_MAX) != LZMA_OK) {
      pass.damaged = true;
      return pass;
    }
    z.next_in = alone.data();
    z.avail_in = alone.size();
    Drain(pass, maxBytes, [&z](uint8_t* next, size_t room, size_t& produced) {
      z.next_out = next;
      z.avail_out = room;
      const lzma_ret rc = lzma_code(&z, z.avail_in ? LZMA_RUN : LZMA_FINISH);
      produced = room - z.avail_out;
      return rc == LZMA_STREAM_END ? Step::End : rc == LZMA_OK ? Step::More : Step::Failed;
    });
    lzma_end(&z);
    // Data written without an end marker stops exactly at the expected size: that is whole.
    if (pass.damaged && pass.bytes.size() == maxBytes) pass.damaged = false;
    return pass;
  };
  out = decode(std::min(full, kFirstPass));
  if (out.damaged && full > kFirstPass && out.bytes.size() >= kFirstPass) out = decode(full);
  return out;
}

std::vector<uint8_t> DeflateZlib(const uint8_t* data, size_t size) {
  uLongf len = compressBound(size);
  std::vector<uint8_t> out(len);
  if (compress2(out.data(), &len, data, size, Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(len);
  return out;
}

std::vector<uint8_t> DeflateLzma(const uint8_t* data, size_t size) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) return {};
  lzma_stream z = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&z, &options) != LZMA_OK) return {};
  std::vector<uint8_t> alone(size + size / 2 + 1024);
  z.next_in = data;
  z.avail_in = size;
  lzma_ret rc;
  do {
    if (z.total_out == alone.size()) alone.resize(alone.size() * 2);
    z.next_out = alone.data() + z.total_out;
    z.avail_out = alone.size() - z.total_out;
    rc = lzma_code(&z, LZMA_FINISH);
  } while (rc == LZMA_OK);
  const size_t produced = z.total_out;
  lzma_end(&z);
  if (rc != LZMA_STREAM_END || produced < 13) return {};
  // The SWF form: UI32 size of the LZMA data, the 5 property bytes, the data (no 8-byte size).
  const uint32_t dataSize = static_cast<uint32_t>(produced - 13);
  std::vector<uint8_t> out;
  out.reserve(produced - 4);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(dataSize >> shift));
  out.insert(out.end(), alone.begin(), alone.begin() + 5);
  out.insert(out.end(), alone.begin() + 13, alone.begin() + static_cast<ptrdiff_t>(produced));
  return out;
}

}  // namespace lf
