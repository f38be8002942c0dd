// Benchmark inputs generated once for each size and kept for every run.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace lf::bench {

template <std::vector<uint8_t> (*Generate)(int)>
const std::vector<uint8_t>& Generated(int size) {
  static std::map<int, std::vector<uint8_t>> cache;
  auto it = cache.find(size);
  if (it == cache.end()) it = cache.emplace(size, Generate(size)).first;
  return it->second;
}

}  // namespace lf::bench
