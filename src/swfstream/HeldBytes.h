// Bytes a model part keeps instead of what it would make of them, until it is asked for that.
#pragma once

#include <cstdint>

namespace lf {

class BitStream;
class SwfStream;

class HeldBytes {
 public:
  HeldBytes() = default;
  ~HeldBytes() { Clear(); }
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;

  // Holds `size` bytes of the stream from its 1-based position `start`: a view when the stream's
  // bytes outlive what is read from them (BitStream::Kept), a copy otherwise.
  void Hold(const SwfStream& stream, int32_t start, int32_t size);
  void Clear();
  bool Held() const { return size_ >= 0; }
  // Makes `view` read them.
  void ViewIn(BitStream& view) const;
  void WriteTo(SwfStream& stream) const;

 private:
  const uint8_t* data_ = nullptr;
  int32_t size_ = -1;    // -1: nothing held
  bool copied_ = false;  // data_ is a copy of its own (new[]), not a view of the loaded file
};

// Whether `write` writes exactly the `size` bytes at `data`, with diagnostics muted. `write` may
// return false to stop early as soon as it knows it does not.
bool WritesBack(const uint8_t* data, int32_t size, bool (*write)(void* context, SwfStream& out), void* context);
template <class Write>
bool WritesBack(const uint8_t* data, int32_t size, Write write) {
  return WritesBack(data, size, [](void* c, SwfStream& out) { return (*static_cast<Write*>(c))(out); }, &write);
}

}  // namespace lf
