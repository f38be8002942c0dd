// Assembles SWF bytes for tests: a header, tags with short or long headers, frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lf::test {

using Bytes = std::vector<uint8_t>;

Bytes U16(uint16_t v);
Bytes U32(uint32_t v);
// The bytes of a string and its NUL.
Bytes Str(const std::string& s);
Bytes Cat(std::initializer_list<Bytes> parts);
// A tag record: short header unless the body needs or asks for the long one.
Bytes TagBytes(uint16_t code, const Bytes& body, bool longForm = false);

class SwfBuilder {
 public:
  explicit SwfBuilder(uint8_t version = 5) : version_(version) {}
  SwfBuilder& Tag(uint16_t code, const Bytes& body = {}, bool longForm = false);
  SwfBuilder& Raw(const Bytes& bytes);
  SwfBuilder& ShowFrame();
  SwfBuilder& End();
  // The header's frame count is the number of ShowFrames unless given; its file length is the
  // true length unless given.
  SwfBuilder& FrameCount(uint16_t count);
  SwfBuilder& FileLength(uint32_t length);
  Bytes Build() const;

 private:
  uint8_t version_;
  Bytes tags_;
  uint16_t frames_ = 0;
  std::optional<uint16_t> frameCount_;
  std::optional<uint32_t> fileLength_;
};

// The tags of an uncompressed movie's main timeline, read straight from its bytes up to the End
// tag or the first tag that runs past the data.
struct RawTag {
  uint16_t code = 0;
  Bytes body;
};
std::vector<RawTag> RawTags(const Bytes& file);

// Writes bytes to a file.
void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

}  // namespace lf::test
