// Integer, bit-field, float and string encodings of SWF.
#include "swfstream/SwfStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/ErrorManager.h"

namespace lf {

uint16_t SwfStream::ReadWord() {
  // Read in a statement of its own, as the operands of | have no fixed order of evaluation. Bytes
  // 0x34 0x12 give 0x1234.
  const uint16_t lo = ReadByte();
  return static_cast<uint16_t>(lo | (ReadByte() << 8));
}

void SwfStream::WriteWord(uint16_t value) {
  WriteByte(static_cast<uint8_t>(value));
  WriteByte(static_cast<uint8_t>(value >> 8));
}

uint32_t SwfStream::ReadLong() {
  uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(ReadByte()) << shift;
  return value;
}

void SwfStream::WriteLong(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<uint8_t>(value >> shift));
}

uint32_t SwfStream::ReadUBits(int n) {
  if (n > 32) CriticalError("SwfStreame.ReadUBits:nBits>32");
  return ReadBits(n);
}

int32_t SwfStream::ReadSBits(int n) {
  if (n > 32) CriticalError("SwfStream.ReadSBits:nBits>32");
  uint32_t value = ReadBits(n);
  // Extends the sign: with n = 5 the bits 10110 (22) have bit 4 set, so filling from bit 5 up
  // gives -10. Widths 0 and 32 stay out because they would shift by -1 or by 32, which is
  // undefined.
  if (n > 0 && n < 32 && (value & (1u << (n - 1)))) value |= ~0u << n;
  return static_cast<int32_t>(value);
}

void SwfStream::WriteNBits(uint32_t value, int n) {
  if (n > 32) CriticalError("SwfStream.WriteNBits:nBits>32");
  WriteBits(value, n);
}

float SwfStream::ReadFloat() { return std::bit_cast<float>(ReadLong()); }

void SwfStream::WriteFloat(float value) { WriteLong(std::bit_cast<uint32_t>(value)); }

double SwfStream::ReadDouble() {
  // The upper half comes first although each half is little-endian, so the eight bytes are not a
  // plain little-endian double.
  const uint64_t high = ReadLong();
  const uint64_t low = ReadLong();
  return std::bit_cast<double>((high << 32) | low);
}

void SwfStream::WriteDouble(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  WriteLong(static_cast<uint32_t>(bits >> 32));
  WriteLong(static_cast<uint32_t>(bits));
}

std::string SwfStream::ReadString() {
  if (BitMask() != 128) ReadByte();  // asks about the alignment like any byte read
  // An empty stream has no buffer at all: nothing to search.
  const int32_t left = std::max(Remaining(), 0);
  // Positions count from 1, hence the - 1 for the pointer.
  const uint8_t* begin = left > 0 ? Data() + (Pos() - 1) : nullptr;
  const auto* nul = left > 0 ? static_cast<const uint8_t*>(std::memchr(begin, 0, static_cast<size_t>(left))) : nullptr;
  if (!nul) {
    SetPos(Size() + 1);
    CriticalError("BitStream:End of data");
  }
  std::string value(reinterpret_cast<const char*>(begin), static_cast<size_t>(nul - begin));
  // Steps over the NUL too: "ab" read at position 5 leaves the position at 8.
  SetPos(Pos() + static_cast<int32_t>(value.size()) + 1);
  return value;
}

void SwfStream::WriteString(const std::string& value) {
  WriteBytes(reinterpret_cast<const uint8_t*>(value.data()), static_cast<int32_t>(value.size()));
  WriteByte(0);
}

void SwfStream::CopyFrom(BitStream& source, int32_t n) { source.CopyBytesTo(*this, n); }

void SwfStream::CopyTo(BitStream& target, int32_t n) { CopyBytesTo(target, n); }

void SwfStream::TakeBytes(BitStream& source, int32_t length) {
  // A declared length past the data must not size the buffer.
  const int32_t n = std::max(0, std::min(length, source.Remaining()));
  // A view moves nothing in source, so its position is advanced by hand. The error comes last,
  // when the bytes that exist are already in place.
  if (source.Kept() && source.BitMask() == 128) {
    View(source.Data() + (source.Pos() - 1), n, true);
    source.SetPos(source.Pos() + n);
    if (n < length) CriticalError("BitStream:End of data");
    return;
  }
  Clear();
  SetCapacity(n);
  // Gets the declared length, not n, so that a shortage still shows in the copy; n only sizes the
  // buffer.
  CopyFrom(source, length);
}

bool CountPastTheData(const SwfStream& s, const std::string& failure) {
  if (s.Remaining() > 0) return false;
  // "A.B:reason" becomes "A.B:count larger than the data".
  WarningOnce(failure.substr(0, failure.find(':')) + ":count larger than the data");
  return true;
}

namespace detail {

namespace {
thread_local std::vector<Owned<SwfStream>> spareViews;
}  // namespace

Owned<SwfStream> TakeViewStream() {
  if (spareViews.empty()) {
    // From the heap: a spare outlives the movie being read, and must not keep its arena.
    ArenaScope heap(nullptr);
    return MakeOwned<SwfStream>();
  }
  Owned<SwfStream> s = std::move(spareViews.back());
  spareViews.pop_back();
  return s;
}

void GiveBackViewStream(Owned<SwfStream> stream) {
  // Nothing of the last read stays: no view of its bytes, no copy a reader made.
  stream->View(nullptr, 0);
  // At most 16 spares are held per thread; a stream beyond that is freed with the parameter.
  if (spareViews.size() < 16) spareViews.push_back(std::move(stream));
}

}  // namespace detail

}  // namespace lf
