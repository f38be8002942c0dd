// One load and save of a movie held in memory, as the load-and-save benchmarks time it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"
#include "timeline/SwfMovie.h"

namespace lf::bench {

// Reads the movie's bytes (from the signature on) and writes it again; the written size.
inline int32_t LoadAndSave(const std::vector<uint8_t>& bytes) {
  ResetErrors();
  auto in = MakeOwned<SwfStream>();
  in->SetCapacity(static_cast<int32_t>(bytes.size()));
  in->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  in->SetPos(1);
  auto flash = MakeOwned<SwfMovie>();
  flash->ImportFrom(*in);
  auto out = MakeOwned<SwfStream>();
  out->SetGrowBy(32768);
  flash->ExportTo(*out);
  const int32_t size = out->Size();
  return size;
}

}  // namespace lf::bench
