// Held bytes.
#include "swfstream/HeldBytes.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Keeps a stretch of stream bytes only after a trial write into a scratch stream has reproduced
// them exactly. Whatever was held before is dropped first, even if the answer is false. copied_
// records whether the bytes are an own copy, which decides what Clear frees and what lifetime
// ViewIn promises. ViewIn and WriteTo need Held to be true.
bool HeldBytes::HoldIfWritten(const SwfStream& stream, int32_t start, int32_t size,
                              const std::function<bool(SwfStream& out)>& write) {
  Clear();
  const uint8_t* bytes = stream.Data() + (start - 1);
  {
    MutedDiagnostics muted;
    try {
      Owned<SwfStream> encoded = MakeOwned<SwfStream>();
      encoded->SetCapacity(size);
      if (!write(*encoded) || encoded->Size() != size ||
          (size > 0 && std::memcmp(encoded->Data(), bytes, static_cast<size_t>(size)) != 0))
        return false;
    } catch (const std::exception&) {
      // A writer that throws counts as a mismatch, so the caller just gets false.
      return false;
    }
  }
  if (stream.Kept()) {
    data_ = bytes;
  } else {
    auto* copy = new uint8_t[static_cast<size_t>(std::max(size, 1))];
    std::copy(bytes, bytes + size, copy);
    data_ = copy;
    copied_ = true;
  }
  size_ = size;
  return true;
}

void HeldBytes::Clear() {
  if (copied_) delete[] data_;
  data_ = nullptr;
  size_ = -1;
  copied_ = false;
}

void HeldBytes::ViewIn(BitStream& view) const {
  // A copy goes when it is no longer held: what is read must not be a view of it.
  view.View(data_, size_, !copied_);
}

void HeldBytes::WriteTo(SwfStream& stream) const { stream.WriteBytes(data_, size_); }

}  // namespace lf
