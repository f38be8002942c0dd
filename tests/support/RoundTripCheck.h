// The round trip that a real movie must survive: load, save, load again (the same frames, tags
// and characters), save again (the same bytes), with a raw count of the tags in the original
// file and the saved one to show what the save kept.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/SwfBuilder.h"

namespace lf::test {

// The tags of a movie file by name, counted by walking its tag headers (sprites' own tags
// included), after undoing its compression. End tags are not counted.
std::map<std::string, int> RawTagCounts(const Bytes& file);

struct RoundTripReport {
  uint8_t version = 0;
  std::string loadError;   // why the first load failed; empty when it succeeded
  int frames = 0;
  int characters = 0;
  int tags = 0;            // tags the movie writes
  std::vector<std::string> lostOnReload;  // written by the first save, missing after reloading
  bool sameFrames = true;  // the reloaded movie has the first one's frame and character counts
  bool stableBytes = true; // the second save gave the first one's bytes
  std::map<std::string, int> dropped;  // tags of the original file missing from the saved one
  Bytes saved;             // the first save's file

  // Everything the round trip demands of a movie whose tags the model knows.
  bool Whole() const {
    return loadError.empty() && lostOnReload.empty() && sameFrames && stableBytes && dropped.empty();
  }
  // The loss and instability found, one line each ("" when none).
  std::string Problems() const;
};

// Runs the round trip on a movie file, answering every question Yes to All.
RoundTripReport CheckRoundTrip(const Bytes& file);

}  // namespace lf::test
