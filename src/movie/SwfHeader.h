// The SWF file header: signature, version, file length, stage, frame rate and count.
#pragma once

#include <cstdint>

#include "swfstream/SwfRect.h"

namespace lf {

class SwfStream;

struct SwfHeader {
  void Clear();
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
  // Writes FileLength over the value written by ExportTo.
  void PatchLength(SwfStream& stream) const;

  int32_t LengthPos = 0;
  uint8_t Version = 5;
  uint32_t FileLength = 0;
  SwfRect FrameSize;
  uint16_t FrameRate = 3072;
  uint16_t FrameCount = 0;
};

}  // namespace lf
