// The bit stream: positions, bits, bytes, files.
#include "swfstream/BitStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/ErrorManager.h"
#include "foundation/Files.h"

namespace lf {

void BitStream::SetCapacity(int32_t n) {
  if (n < 0) n = 0;
  if (sink_) {
    if (n > 0) return;  // nothing is kept, so nothing is reserved
    sink_ = false;
    view_ = nullptr;
    viewSize_ = 0;
    pos_ = 1;
    bitMask_ = 128;
    return;
  }
  // Asked before anything changes, so that a refusal leaves the stream as it was.
  CheckAllocation(static_cast<size_t>(n));
  if (n == 0) view_ = nullptr, viewSize_ = 0, kept_ = false;
  Own();
  if (n < Size()) buf_.resize(static_cast<size_t>(n));
  // Also for a view given up whole, whose bytes never came into the buffer.
  if (n + 1 < pos_) {
    pos_ = n + 1;
    bitMask_ = 128;
  }
  ResizeStorage(buf_, static_cast<size_t>(n));
  Capacity = n;
}

// Copies viewed memory into buf_ so that writes never touch the outside bytes. It must run before
// any write to buf_, which is empty while a view is active.
void BitStream::Own() {
  if (!view_ || sink_) return;
  kept_ = false;
  const uint8_t* data = view_;
  view_ = nullptr;
  buf_.assign(data, data + viewSize_);
  viewSize_ = 0;
}

// Starts over without leaving sink mode, and for an owned buffer without lowering Capacity, so
// later writes need not grow it again.
void BitStream::Restart() {
  if (sink_) {
    viewSize_ = 0;
    pos_ = 1;
    bitMask_ = 128;
    return;
  }
  if (view_) return SetCapacity(0);
  buf_.clear();
  pos_ = 1;
  bitMask_ = 128;
}

void BitStream::Sink() {
  static const uint8_t kNothing = 0;
  SetCapacity(0);
  sink_ = true;
  // Nothing is read from this byte; it keeps view_ non-null while viewSize_ does the counting.
  view_ = &kNothing;
  viewSize_ = 0;
  Capacity = 0;
  pos_ = 1;
  bitMask_ = 128;
}

void BitStream::View(const uint8_t* data, int32_t n, bool kept) {
  static const uint8_t kNothing = 0;
  sink_ = false;
  kept_ = kept;
  ByteBuffer().swap(buf_);
  // Null or empty input still gets a non-null pointer, because Own and Restart recognise a view by
  // view_ being set.
  view_ = data && n > 0 ? data : &kNothing;
  viewSize_ = std::max(n, 0);
  Capacity = viewSize_;
  pos_ = 1;
  bitMask_ = 128;
}

void BitStream::SetPos(int32_t n) {
  // Size() + 1 is valid because it is where appending happens: 3 bytes allow positions 1 to 4.
  if (n < 1 || n > Size() + 1) CriticalError("BitStream:Invalid position");
  pos_ = n;
  bitMask_ = 128;
}

void BitStream::ByteAlign() {
  if (bitMask_ != 128) {
    bitMask_ = 128;
    ++pos_;
  }
}

void BitStream::AlignFor(const char* op) {
  if (bitMask_ != 128) {
    ErrorContinue(std::string("BitStream.") + op + ":BitMask<>128");
    ByteAlign();
  }
}

void BitStream::GrowToHold(int32_t size) {
  if (size <= Capacity) return;
  // The fixed growth step, taken as many times as the write needs.
  const int64_t steps = (static_cast<int64_t>(size) - Capacity + GrowBy - 1) / GrowBy;
  // With Capacity 0 and GrowBy 1024, a size of 1500 takes two steps and gives 2048.
  SetCapacity(static_cast<int32_t>(Capacity + steps * GrowBy));
}

void BitStream::WriteByteChecked(uint8_t b) {
  AlignFor("WriteByte");
  if (sink_) {
    // The size grows only when the write lands just past the end; rewriting an earlier position
    // leaves it alone.
    if (pos_++ == viewSize_ + 1) ++viewSize_;
    return;
  }
  Own();
  if (pos_ == Size() + 1) {
    GrowToHold(Size() + 1);
    buf_.push_back(b);
  } else {
    buf_[static_cast<size_t>(pos_ - 1)] = b;
  }
  ++pos_;
}

uint8_t BitStream::ReadByteChecked() {
  AlignFor("ReadByte");
  if (Size() < pos_) CriticalError("BitStream:End of data");
  return Data()[pos_++ - 1];
}

bool BitStream::ReadBit() {
  if (Size() < pos_) CriticalError("BitStream:End of data");
  const bool bit = (Data()[pos_ - 1] & bitMask_) != 0;
  bitMask_ >>= 1;
  if (bitMask_ == 0) {
    bitMask_ = 128;
    ++pos_;
  }
  return bit;
}

uint32_t BitStream::ReadBits(int n) {
  uint32_t value = 0;
  if (n <= 0) return value;
  // Unread bits in the current byte: mask 128 gives 8, mask 4 gives 3.
  const int inByte = std::countr_zero(bitMask_) + 1;
  // Short of data, bit by bit: the end is met where ReadBit would meet it.
  if (pos_ > Size() || inByte + int64_t{8} * (Size() - pos_) < n) {
    for (int i = 0; i < n; ++i) value = (value << 1) | (ReadBit() ? 1u : 0u);
    return value;
  }
  const uint8_t* data = Data();
  int left = n;
  int avail = inByte;
  while (left > 0) {
    const int take = std::min(avail, left);
    // Takes the next bits from the high end. For byte 0xB4 with mask 32, avail is 6; taking 3
    // shifts right by 3 and keeps 110, which is 6.
    const uint32_t bits = (static_cast<uint32_t>(data[pos_ - 1]) >> (avail - take)) & ((1u << take) - 1u);
    value = static_cast<uint32_t>((uint64_t{value} << take) | bits);
    left -= take;
    if (take == avail) {
      ++pos_;
      bitMask_ = 128;
      avail = 8;
    } else {
      // avail needs no update here: taking less than the byte offers means left has reached 0 and
      // the loop ends.
      bitMask_ = static_cast<uint8_t>(bitMask_ >> take);
    }
  }
  return value;
}

void BitStream::WriteBit(bool bit) {
  if (sink_) {
    if (pos_ == viewSize_ + 1) ++viewSize_;
  } else {
    Own();
    if (pos_ == Size() + 1) {
      GrowToHold(Size() + 1);
      // A new byte starts as zero, so bits not yet written read as zero.
      buf_.push_back(0);
    }
    uint8_t& byte = buf_[static_cast<size_t>(pos_ - 1)];
    if (bit) byte |= bitMask_;
    else byte &= static_cast<uint8_t>(~bitMask_);
  }
  bitMask_ >>= 1;
  if (bitMask_ == 0) {
    bitMask_ = 128;
    ++pos_;
  }
}

void BitStream::WriteBits(uint32_t value, int n) {
  if (n <= 0) return;
  if (sink_) {
    for (int i = n - 1; i >= 0; --i) WriteBit(((value >> i) & 1u) != 0);
    return;
  }
  Own();
  int left = n;
  while (left > 0) {
    if (pos_ == Size() + 1) {
      GrowToHold(Size() + 1);
      buf_.push_back(0);
    }
    const int avail = std::countr_zero(bitMask_) + 1;
    const int take = std::min(avail, left);
    const int shift = avail - take;
    const auto ones = static_cast<uint32_t>((uint64_t{1} << take) - 1);
    const auto mask = static_cast<uint8_t>(ones << shift);
    // Writing value 5 in 3 bits at mask 32 gives shift 3, mask 0x38 and bits 0x28; the byte's
    // other bits are kept.
    const auto bits = static_cast<uint8_t>(((value >> (left - take)) & ones) << shift);
    uint8_t& byte = buf_[static_cast<size_t>(pos_ - 1)];
    byte = static_cast<uint8_t>((byte & ~mask) | bits);
    left -= take;
    if (take == avail) {
      bitMask_ = 128;
      ++pos_;
    } else {
      bitMask_ = static_cast<uint8_t>(bitMask_ >> take);
    }
  }
}

uint8_t BitStream::ExamineByte() {
  if (Size() < pos_) CriticalError("BitStream:End of data");
  if (bitMask_ != 128) {
    AlignFor("ExamineByte");
    // Aligning moved the cursor on by one byte, so the earlier check no longer covers it.
    if (Size() < pos_) CriticalError("BitStream:End of data");
  }
  return Data()[pos_ - 1];
}

uint16_t BitStream::ExamineWord() {
  if (Size() < pos_ + 1) CriticalError("BitStream:End of data");
  if (bitMask_ != 128) {
    AlignFor("ExamineWord");
    if (Size() < pos_ + 1) CriticalError("BitStream:End of data");
  }
  const uint8_t* at = Data() + (pos_ - 1);
  // Low byte first: 0x34 followed by 0x12 gives 0x1234. The cursor stays on the first byte.
  return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

uint32_t BitStream::ExamineNBits(int n) {
  if (n > 32) CriticalError("BitStream.ExamineNBits:nBits>32");
  const int32_t savedPos = pos_;
  const uint8_t savedMask = bitMask_;
  uint32_t result = 0;
  try {
    result = ReadBits(n);
  } catch (...) {
    // A read that runs short has already advanced bit by bit, so the cursor is put back before the
    // error goes on.
    pos_ = savedPos;
    bitMask_ = savedMask;
    throw;
  }
  pos_ = savedPos;
  bitMask_ = savedMask;
  return result;
}

void BitStream::ReadBytes(std::vector<uint8_t>& out, int32_t n) {
  if (n <= 0) return;
  AlignFor("ReadByte");
  // A short stream still delivers what it has: asked for 10 with 4 left, it appends 4, moves past
  // them and then raises the error.
  const int32_t take = std::min(n, std::max(Remaining(), 0));
  const auto* from = Data() + (pos_ - 1);
  out.insert(out.end(), from, from + take);
  pos_ += take;
  if (take < n) CriticalError("BitStream:End of data");
}

void BitStream::CopyBytesTo(BitStream& target, int32_t n) {
  if (n <= 0) return;
  AlignFor("ReadByte");
  const int32_t take = std::min(n, std::max(Remaining(), 0));
  if (&target == this) {
    // Writing to itself may reallocate the source, so the bytes are copied out first. The cursor
    // then passes them, and the copy lands right after: 1,2,3,4 with n = 2 from the start becomes
    // 1,2,1,2.
    const std::vector<uint8_t> copy(Data() + (pos_ - 1), Data() + (pos_ - 1 + take));
    pos_ += take;
    WriteBytes(copy.data(), take);
  } else {
    target.WriteBytes(Data() + (pos_ - 1), take);
    pos_ += take;
  }
  if (take < n) CriticalError("BitStream:End of data");
}

void BitStream::WriteBytes(const uint8_t* data, int32_t n) {
  if (n <= 0) return;
  AlignFor("WriteByte");
  if (sink_) {
    // Overwriting inside the counted range must not shrink the size, hence the maximum.
    viewSize_ = std::max(viewSize_, pos_ - 1 + n);
    pos_ += n;
    return;
  }
  Own();
  const int32_t end = pos_ - 1 + n;  // bytes 1..end are valid afterwards
  if (end > Size()) {
    GrowToHold(end);
    buf_.resize(static_cast<size_t>(end));
  }
  std::memcpy(buf_.data() + (pos_ - 1), data, static_cast<size_t>(n));
  pos_ += n;
}

void BitStream::LoadFile(const std::string& name) {
  const std::string failed = "BitStream.LoadFile:Error accessing " + name + ": ";
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT) CriticalError("BitStream.LoadFile:File not found " + name);
    CriticalError(failed + SystemReason(errno));
  }
  if (const std::string problem = FileKindProblem(st.st_mode); !problem.empty()) CriticalError(failed + problem);
  // Opened without waiting, so that a pipe put in the file's place is refused below rather than
  // waited on.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) CriticalError(failed + SystemReason(errno));
  // Closes the descriptor on every way out, including when an error is thrown.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The name may lead to a different file since the first check, so kind and size are taken again
  // from the descriptor actually opened.
  if (::fstat(fd, &st) != 0) CriticalError(failed + SystemReason(errno));
  if (const std::string problem = FileKindProblem(st.st_mode); !problem.empty()) CriticalError(failed + problem);
  if (st.st_size > INT32_MAX) CriticalError(failed + SystemReason(EFBIG));
  // Old content is dropped only after the checks above, so a refused file leaves the stream
  // unchanged.
  Clear();
  const auto size = static_cast<int32_t>(st.st_size);
  SetCapacity(size);
  buf_.resize(static_cast<size_t>(size));
  size_t done = 0;
  while (done < buf_.size()) {
    const ssize_t got = ::read(fd, buf_.data() + done, buf_.size() - done);
    // A read interrupted by a signal is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      const std::string reason = got < 0 ? SystemReason(errno) : "The file ended before its size";
      // Emptied before the error, so a partly loaded file is never left behind as content.
      Clear();
      CriticalError("BitStream.LoadFile:Error loading " + name + ": " + reason);
    }
    done += static_cast<size_t>(got);
  }
  pos_ = 1;
  bitMask_ = 128;
}

// Writes the content from its first byte whatever the cursor position, and commits only after all
// bytes have been handed over.
void BitStream::SaveFile(const std::string& name, bool overwrite) const {
  FileReplacement file(name, overwrite);
  file.Write(Data(), static_cast<size_t>(Size()));
  file.Commit();
}

}  // namespace lf
