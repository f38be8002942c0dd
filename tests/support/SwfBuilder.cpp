// The fixture builder.
#include "support/SwfBuilder.h"

#include <fstream>
#include <iterator>

namespace lf::test {

// Lays out SWF data little-endian, from single words up to a whole uncompressed file, and reads
// tags back without the model. SwfBuilder gathers tag records in call order, and Build puts the
// header in front of them without changing the builder. Nothing checks the tags, and the header's
// frame count and length can be overridden, so a malformed movie can be built as well.
Bytes U16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

Bytes U32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

Bytes Str(const std::string& s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Bytes TagBytes(uint16_t code, const Bytes& body, bool longForm) {
  // A short length of 0x3F announces the long form, so 62 is the largest body a short header can
  // state. Code 9 with 3 bytes gives 0x0243, written 43 02.
  if (body.size() >= 63 || longForm)
    return Cat({U16(static_cast<uint16_t>(code << 6 | 0x3F)), U32(static_cast<uint32_t>(body.size())), body});
  return Cat({U16(static_cast<uint16_t>(code << 6 | body.size())), body});
}

SwfBuilder& SwfBuilder::Tag(uint16_t code, const Bytes& body, bool longForm) {
  // Records added through Raw are not counted, so frames inside a sprite stay out of the header's
  // count.
  if (code == 1) ++frames_;
  return Raw(TagBytes(code, body, longForm));
}

SwfBuilder& SwfBuilder::Raw(const Bytes& bytes) {
  tags_.insert(tags_.end(), bytes.begin(), bytes.end());
  return *this;
}

SwfBuilder& SwfBuilder::ShowFrame() { return Tag(1); }
SwfBuilder& SwfBuilder::End() { return Tag(0); }

SwfBuilder& SwfBuilder::FrameCount(uint16_t count) {
  frameCount_ = count;
  return *this;
}

SwfBuilder& SwfBuilder::FileLength(uint32_t length) {
  fileLength_ = length;
  return *this;
}

Bytes SwfBuilder::Build() const {
  // The default stage RECT (0, 11000, 0, 8000), 12 frames per second.
  const Bytes rect{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00};
  // The length is written as 0 and filled in at offset 4 once the total is known. 0x0C00 is 12 in
  // 8.8 fixed point.
  Bytes out = Cat({{'F', 'W', 'S', version_}, U32(0), rect, U16(0x0C00), U16(frameCount_.value_or(frames_)), tags_});
  const Bytes len = U32(fileLength_.value_or(static_cast<uint32_t>(out.size())));
  std::copy(len.begin(), len.end(), out.begin() + 4);
  return out;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<RawTag> RawTags(const Bytes& file) {
  std::vector<RawTag> tags;
  if (file.size() < 9) return tags;
  const size_t rectBits = 5 + 4 * (file[8] >> 3);
  size_t pos = 8 + (rectBits + 7) / 8 + 4;
  while (pos + 2 <= file.size()) {
    const unsigned h = file[pos] | (file[pos + 1] << 8);
    size_t len = h & 0x3F;
    pos += 2;
    if (len == 0x3F) {
      if (pos + 4 > file.size()) break;
      len = file[pos] | (file[pos + 1] << 8) | (file[pos + 2] << 16) | (size_t(file[pos + 3]) << 24);
      pos += 4;
    }
    // A record that runs past the data is left out, while End is kept as the last entry.
    if (pos + len > file.size()) break;
    tags.push_back({static_cast<uint16_t>(h >> 6), Bytes(file.begin() + static_cast<long>(pos), file.begin() + static_cast<long>(pos + len))});
    if ((h >> 6) == 0) break;
    pos += len;
  }
  return tags;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lf::test
