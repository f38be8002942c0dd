// zlib and LZMA bodies of movie files.
#include "movie/Compression.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

struct Deflater::State {
  z_stream zlib{};
  bool zlibMade = false;
  lzma_stream lzma = LZMA_STREAM_INIT;
  ~State() {
    if (zlibMade) deflateEnd(&zlib);
    lzma_end(&lzma);
  }
};

Deflater::Deflater(Compression kind, Out out) : kind_(kind), out_(std::move(out)), state_(std::make_unique<State>()) {
  if (kind_ == Compression::Zlib) {
    state_->zlibMade = deflateInit(&state_->zlib, Z_BEST_COMPRESSION) == Z_OK;
    failed_ = !state_->zlibMade;
    return;
  }
  lzma_options_lzma options;
  failed_ = kind_ != Compression::Lzma || lzma_lzma_preset(&options, 6) || lzma_alone_encoder(&state_->lzma, &options) != LZMA_OK;
}

Deflater::~Deflater() = default;

bool Deflater::Add(const uint8_t* data, size_t size) { return Run(data, size, false); }

bool Deflater::Finish() {
  if (!Run(nullptr, 0, true)) return false;
  // The .lzma header's 13 bytes: 5 of properties, then an 8-byte size the SWF form leaves out.
  if (kind_ == Compression::Lzma) {
    if (produced_ < 13) return false;
    lzmaData_ = static_cast<uint32_t>(produced_ - 13);
  }
  return true;
}

void Deflater::Emit(const uint8_t* data, size_t size) {
  if (kind_ == Compression::Lzma) {
    // The SWF form: UI32 size of the LZMA data, the 5 property bytes, the data. Of the first 13
    // bytes made, the 5 property bytes go out and the 8 of the size do not.
    const uint64_t before = produced_ - size;
    if (before == 0 && size > 0) {
      const uint8_t placeholder[4] = {};
      out_(placeholder, sizeof placeholder);
    }
    size_t skip = 0;
    if (before < 13) {
      const size_t head = static_cast<size_t>(std::min<uint64_t>(13 - before, size));
      const size_t props = before < 5 ? std::min<size_t>(head, static_cast<size_t>(5 - before)) : 0;
      if (props > 0) out_(data, props);
      skip = head;
    }
    if (size > skip) out_(data + skip, size - skip);
    return;
  }
  out_(data, size);
}

bool Deflater::Run(const uint8_t* data, size_t size, bool finish) {
  if (failed_) return false;
  uint8_t buffer[kChunk];
  if (kind_ == Compression::Zlib) {
    z_stream& z = state_->zlib;
    z.next_in = const_cast<Bytef*>(data);
    // zlib counts in 32 bits: a larger piece goes in as several.
    size_t left = size;
    do {
      const auto take = static_cast<uInt>(std::min<size_t>(left, UINT32_MAX));
      z.avail_in = take;
      left -= take;
      const int flush = finish && left == 0 ? Z_FINISH : Z_NO_FLUSH;
      int rc;
      do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) return !(failed_ = true);
        const size_t made = sizeof buffer - z.avail_out;
        produced_ += made;
        Emit(buffer, made);
      } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    } while (left > 0);
    return true;
  }
  lzma_stream& z = state_->lzma;
  z.next_in = data;
  z.avail_in = size;
  const lzma_action action = finish ? LZMA_FINISH : LZMA_RUN;
  for (;;) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    const lzma_ret rc = lzma_code(&z, action);
    const size_t made = sizeof buffer - z.avail_out;
    produced_ += made;
    Emit(buffer, made);
    if (rc == LZMA_STREAM_END) return true;
    if (rc != LZMA_OK) return !(failed_ = true);
    if (!finish && z.avail_in == 0 && z.avail_out != 0) return true;
  }
}

}  // namespace lf
