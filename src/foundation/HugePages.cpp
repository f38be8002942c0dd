// Memory in whole huge pages.
#include "foundation/HugePages.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace lf {

char* MapHugePages(size_t size) {
  // Mapped with a huge page of slack, then trimmed to a huge-page boundary.
  const size_t mapped = size + kHugePage;
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<char*>(map);
  const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
  if (lead > 0) munmap(start, lead);
  munmap(start + lead + size, kHugePage - lead);
  madvise(start + lead, size, MADV_HUGEPAGE);
  return start + lead;
}

void UnmapHugePages(char* data, size_t size) { munmap(data, size); }

}  // namespace lf
