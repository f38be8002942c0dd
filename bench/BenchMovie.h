// The generated movie the size benchmarks and bench/compare.sh measure: `scale` times a block of
// 1,000 frames, each with a shape, a sprite of two frames, a button, placements and a frame
// script; URL calls in frame, sprite and button scripts, inside branches. About 0.4 MB a scale.
#pragma once

#include <cstdint>
#include <vector>

namespace lf::bench {

std::vector<uint8_t> BenchMovie(int scale);
// The movie of that scale, generated once.
const std::vector<uint8_t>& CachedBenchMovie(int scale);

// A movie of version 10 whose ActionScript 3 has `scale` times 2,000 classes, each with a
// constructor that sets a field to an address, a static constant, and a method of four calls that
// fetch or send (a literal, a computed address, the field, the constant). About 0.6 MB a scale.
std::vector<uint8_t> BenchAs3Movie(int scale);
const std::vector<uint8_t>& CachedBenchAs3Movie(int scale);

}  // namespace lf::bench
