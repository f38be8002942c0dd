// Bytes a model part keeps instead of what it would make of them, until it is asked for that.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace lf {

class BitStream;
class SwfStream;

class HeldBytes {
 public:
  HeldBytes() = default;
  ~HeldBytes() { Clear(); }
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;
  HeldBytes(HeldBytes&& other) noexcept { swap(other); }
  HeldBytes& operator=(HeldBytes&& other) noexcept {
    HeldBytes(std::move(other)).swap(*this);
    return *this;
  }
  void swap(HeldBytes& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(copied_, other.copied_);
  }

  // Holds `size` bytes of the stream from its 1-based position `start` when `write`, with
  // diagnostics muted, writes exactly them (it may return false to stop as soon as it knows it
  // does not): a view when the stream's bytes outlive what is read from them (BitStream::Kept), a
  // copy otherwise. Returns whether they are held.
  bool HoldIfWritten(const SwfStream& stream, int32_t start, int32_t size, const std::function<bool(SwfStream& out)>& write);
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

}  // namespace lf
