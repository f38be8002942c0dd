// Assembling ActionScript 3 files for tests, and finding the ones inside a movie file.
#include "support/AbcBuilder.h"

#include <stdexcept>

#include "movie/Compression.h"

namespace lf::test {

namespace {

void PutU30(Bytes& out, uint32_t v) {
  do {
    const uint8_t b = v & 0x7F;
    v >>= 7;
    out.push_back(static_cast<uint8_t>(b | (v ? 0x80 : 0)));
  } while (v);
}

}  // namespace

uint32_t AbcBuilder::String(const std::string& s) {
  for (size_t i = 0; i < strings_.size(); ++i)
    if (strings_[i] == s) return static_cast<uint32_t>(i + 1);
  strings_.push_back(s);
  return static_cast<uint32_t>(strings_.size());
}

uint32_t AbcBuilder::Package(const std::string& name) {
  const uint32_t s = String(name);
  for (size_t i = 0; i < namespaces_.size(); ++i)
    if (namespaces_[i] == std::pair<uint8_t, uint32_t>{0x16, s}) return static_cast<uint32_t>(i + 1);
  namespaces_.emplace_back(0x16, s);
  return static_cast<uint32_t>(namespaces_.size());
}

uint32_t AbcBuilder::QName(const std::string& package, const std::string& name) {
  const uint32_t ns = Package(package);
  const uint32_t s = String(name);
  qnames_.emplace_back(ns, s);
  return static_cast<uint32_t>(qnames_.size());
}

uint8_t AbcBuilder::U30(uint32_t v) {
  if (v >= 128) throw std::logic_error("AbcBuilder: an index past 127 is more than one byte");
  return static_cast<uint8_t>(v);
}

Bytes AbcBuilder::File(const std::vector<BodySpec>& bodies) const {
  Bytes out{0x10, 0x00, 0x2E, 0x00, 0, 0, 0};  // versions; no ints, uints, doubles
  PutU30(out, strings_.empty() ? 0 : static_cast<uint32_t>(strings_.size() + 1));
  for (const std::string& s : strings_) {
    PutU30(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  PutU30(out, namespaces_.empty() ? 0 : static_cast<uint32_t>(namespaces_.size() + 1));
  for (auto [kind, name] : namespaces_) {
    out.push_back(kind);
    PutU30(out, name);
  }
  out.push_back(0);  // namespace sets
  PutU30(out, qnames_.empty() ? 0 : static_cast<uint32_t>(qnames_.size() + 1));
  for (auto [ns, name] : qnames_) {
    out.push_back(0x07);
    PutU30(out, ns);
    PutU30(out, name);
  }
  PutU30(out, static_cast<uint32_t>(bodies.size()));  // methods
  for (size_t i = 0; i < bodies.size(); ++i) out.insert(out.end(), {0, 0, 0, 0});
  out.push_back(0);  // metadata
  out.push_back(0);  // classes
  out.insert(out.end(), {1, 0, 0});  // one script: method 0, no traits
  PutU30(out, static_cast<uint32_t>(bodies.size()));
  for (size_t i = 0; i < bodies.size(); ++i) {
    PutU30(out, static_cast<uint32_t>(i));
    PutU30(out, bodies[i].maxStack);
    PutU30(out, bodies[i].localCount);
    out.insert(out.end(), {0, 1});
    PutU30(out, static_cast<uint32_t>(bodies[i].code.size()));
    out.insert(out.end(), bodies[i].code.begin(), bodies[i].code.end());
    out.insert(out.end(), {0, 0});  // exceptions, traits
  }
  return out;
}

std::vector<Bytes> AbcFilesOfMovie(const std::string& path) {
  Bytes file = ReadFile(path);
  std::vector<Bytes> out;
  if (file.size() < 9) return out;
  if (file[0] == 'C') {
    const Inflated body = InflateZlib(file.data() + 8, file.size() - 8, 1u << 30);
    Bytes whole(file.begin(), file.begin() + 8);
    whole.insert(whole.end(), body.bytes.data(), body.bytes.data() + body.bytes.size());
    file = std::move(whole);
  } else if (file[0] != 'F') {
    return out;
  }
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
    if (pos + len > file.size()) break;
    const unsigned code = h >> 6;
    if (code == 72) out.emplace_back(file.begin() + static_cast<long>(pos), file.begin() + static_cast<long>(pos + len));
    if (code == 82 && len > 4) {
      size_t start = pos + 4;
      while (start < pos + len && file[start]) ++start;
      if (start < pos + len)
        out.emplace_back(file.begin() + static_cast<long>(start + 1), file.begin() + static_cast<long>(pos + len));
    }
    if (code == 0) break;
    pos += len;
  }
  return out;
}

Bytes MovieWithAbc(uint8_t version, const std::vector<Bytes>& abcFiles, const std::string& mainClass) {
  SwfBuilder b(version);
  b.Tag(69, U32(0x08));  // FileAttributes: ActionScript 3
  for (const Bytes& abc : abcFiles) b.Tag(82, Cat({U32(1), Str("frame1"), abc}), true);
  if (!mainClass.empty()) b.Tag(76, Cat({U16(1), U16(0), Str(mainClass)}));
  b.ShowFrame().End();
  return b.Build();
}

}  // namespace lf::test
