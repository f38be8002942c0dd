// An in-memory byte buffer with one 1-based read/write position that can address single bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BaseObj.h"
#include "swfstream/ByteBuffer.h"

namespace lf {

class BitStream : public BaseObj {
 public:
  void Clear() override { SetCapacity(0); }

  void SetCapacity(int32_t n);
  void SetGrowBy(int32_t n) { GrowBy = n < 16 ? 16 : n; }
  void SetPos(int32_t n);

  uint8_t ReadByte() {
    if (bitMask_ == 128 && pos_ <= Size()) return Data()[pos_++ - 1];
    return ReadByteChecked();
  }
  void WriteByte(uint8_t b) {
    if (bitMask_ == 128 && pos_ == Size() + 1 && Size() < Capacity) {
      buf_.push_back(b);
      ++pos_;
      return;
    }
    WriteByteChecked(b);
  }
  bool ReadBit();
  // The next n (at most 32) bits, first bit highest, as n ReadBit calls would give them.
  uint32_t ReadBits(int n);
  void WriteBit(bool bit);
  // The low n (at most 32) bits of value, highest first, as n WriteBit calls would write them.
  void WriteBits(uint32_t value, int n);
  void ByteAlign();
  uint8_t ExamineByte();
  uint16_t ExamineWord();
  uint32_t ExamineNBits(int n);

  // Reads n bytes into `out` (appended), or fails with "BitStream:End of data" after taking
  // what there was.
  void ReadBytes(std::vector<uint8_t>& out, int32_t n);
  // Reads n bytes here and writes them at the target's position, as n ReadByte/WriteByte
  // pairs would (what there was is copied before "BitStream:End of data").
  void CopyBytesTo(BitStream& target, int32_t n);
  // Writes n bytes at the position, overwriting and extending as WriteByte does.
  void WriteBytes(const uint8_t* data, int32_t n);

  // Reads n bytes of memory the stream does not own, from position 1, until it is changed (then
  // it copies them first): a bounded read of part of another stream without copying it. The
  // memory must outlive the view; `kept` says it outlives whatever is read from it too.
  void View(const uint8_t* data, int32_t n, bool kept = false);
  // The bytes outlive every object read from them (a loaded movie's file, and views of it): a
  // reader may keep a view of them instead of a copy.
  bool Kept() const { return kept_; }
  void SetKept(bool kept) { kept_ = kept; }

  // Drops the bytes and goes back to position 1, keeping the memory they took: a stream written
  // and emptied in turns.
  void Restart();
  // From now on what is written is counted, not kept: a write made only for what it marks in the
  // model (a census) needs no copy of the movie. Reading such a stream is a fault. Clear ends it.
  void Sink();

  void LoadFile(const std::string& name);
  void SaveFile(const std::string& name, bool overwrite) const;

  int32_t Size() const { return view_ ? viewSize_ : static_cast<int32_t>(buf_.size()); }
  int32_t Pos() const { return pos_; }
  uint8_t BitMask() const { return bitMask_; }
  // Bytes 1..Size.
  const uint8_t* Data() const { return view_ ? view_ : buf_.data(); }
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(Data(), Data() + Size()); }
  // Bytes left from the position to the end.
  int32_t Remaining() const { return Size() - pos_ + 1; }

  int32_t Capacity = 0;
  int32_t GrowBy = 1024;

 protected:
  BitStream() = default;

 private:
  uint8_t ReadByteChecked();
  void WriteByteChecked(uint8_t b);
  void AlignFor(const char* op);
  void GrowToHold(int32_t size);
  // Takes a copy of the viewed bytes before a change.
  void Own();

  ByteBuffer buf_;
  const uint8_t* view_ = nullptr;  // set while viewing or sinking; buf_ is empty then
  int32_t viewSize_ = 0;            // the bytes viewed, or written to a sink
  bool kept_ = false;
  bool sink_ = false;
  int32_t pos_ = 1;
  uint8_t bitMask_ = 128;
};

}  // namespace lf
