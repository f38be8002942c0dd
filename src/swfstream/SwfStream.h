// The SWF field encodings on top of the bit stream; the only stream kind that is created.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "swfstream/BitStream.h"

namespace lf {

class SwfStream final : public BitStream {
 public:
  uint16_t ReadWord();
  void WriteWord(uint16_t value);
  uint32_t ReadLong();
  void WriteLong(uint32_t value);
  uint32_t ReadUBits(int n);
  int32_t ReadSBits(int n);
  void WriteNBits(uint32_t value, int n);
  float ReadFloat();
  void WriteFloat(float value);
  double ReadDouble();
  void WriteDouble(double value);
  // Bytes up to a NUL (the NUL is consumed, not returned); strings stay the file's bytes.
  std::string ReadString();
  void WriteString(const std::string& value);
  // Reads n bytes from source and writes them here.
  void CopyFrom(BitStream& source, int32_t n);
  // Reads n bytes here and writes them to target.
  void CopyTo(BitStream& target, int32_t n);
  // Replaces the contents with the next n bytes of source: a view of them when source's bytes
  // are kept (a loaded file) and it sits on a byte, a copy otherwise. A length past the data
  // takes what there is, then fails with "BitStream:End of data".
  void TakeBytes(BitStream& source, int32_t n);
};

// True, after one warning named by the operation of `failure` ("Class.Method:reason"), when a
// counted list finds its data used up: players read such lists as far as the data goes.
bool CountPastTheData(const SwfStream& s, const std::string& failure);

// Runs read(body) on a stream holding only the next `length` bytes of stream (fewer when the data
// ends first), so that a reader that does not find its end never runs into what follows; then
// moves stream past what read consumed.

// Takes what a write has made so far out of its stream (a save puts it in the file), so that a
// large movie is never whole in memory. Called between tags; it decides whether to take.
using WriteDrain = std::function<void(SwfStream&)>;

namespace detail {
// The streams of bounded reads are reused: reading a movie makes one for every tag and script.
Owned<SwfStream> TakeViewStream();
void GiveBackViewStream(Owned<SwfStream> stream);
struct ViewStream {
  Owned<SwfStream> s = TakeViewStream();
  ViewStream() = default;
  ~ViewStream() { GiveBackViewStream(std::move(s)); }
  ViewStream(const ViewStream&) = delete;
  ViewStream& operator=(const ViewStream&) = delete;
};
}  // namespace detail

template <class Read>
void ReadBounded(SwfStream& stream, int32_t length, Read read) {
  const int32_t start = stream.Pos();
  const int32_t n = std::max(0, std::min(length, stream.Remaining()));
  detail::ViewStream view;
  SwfStream* body = view.s.get();
  auto finish = [&] { stream.SetPos(start + body->Pos() - 1); };
  try {
    // A view, not a copy: the body is read from the bytes of the stream it is part of.
    body->View(stream.Data() + (start - 1), n, stream.Kept());
    read(*body);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace lf
