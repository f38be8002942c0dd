// SOUNDINFO: how a sound is played (in and out points, loops, envelope).
#pragma once

#include <cstdint>

#include "foundation/ModelVector.h"

namespace lf {

class SwfStream;

struct SoundEnvelopePoint {
  uint32_t Pos44 = 0;
  uint16_t LeftLevel = 0;
  uint16_t RightLevel = 0;
};

// A plain value; the envelope's points come from the movie's arena.
class SoundInfo {
 public:
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  uint8_t Flags = 0;  // the whole byte: in point, out point, loops, envelope, sync bits
  uint32_t InPoint = 0;
  uint32_t OutPoint = 0;
  uint16_t LoopCount = 0;
  ModelVector<SoundEnvelopePoint> Envelope;
};

}  // namespace lf
