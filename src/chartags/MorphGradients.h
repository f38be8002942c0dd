// Morph gradients: start and end ratios and colours.
#pragma once

#include <cstdint>

#include "foundation/ModelVector.h"
#include "swfstream/SwfColor.h"

namespace lf {

// Holds the colour stops of a morph gradient, each pairing a start state with an end state, in a
// list that reads and writes them.
class SwfStream;

struct MorphGradientRecord {
  uint8_t StartRatio = 0;
  SwfColor StartColor{true};
  uint8_t EndRatio = 0;
  SwfColor EndColor{true};
};

class MorphGradientRecordList {
 public:
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  ModelVector<MorphGradientRecord> Records;
};

}  // namespace lf
