// Memory in whole huge pages. Where the system has them, the first touch of 2 MB costs one fault;
// in pages of 4 KB it costs 512, and a fault is the dearest part of fresh memory (on a virtual
// machine above all).
#pragma once

#include <cstddef>

namespace lf {

inline constexpr size_t kHugePage = size_t{2} << 20;

// The size rounded up to whole huge pages.
constexpr size_t HugePagesFor(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// `size` bytes (a multiple of kHugePage) aligned to a huge page; throws std::bad_alloc.
char* MapHugePages(size_t size);
void UnmapHugePages(char* data, size_t size);

}  // namespace lf
