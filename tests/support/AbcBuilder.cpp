// Assembling ActionScript 3 files for tests, and finding the ones inside a movie file.
#include "support/AbcBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "movie/AbcFile.h"
#include "movie/Compression.h"

namespace lf::test {

// Pool index 0 is implicit in the format, so the first entry gets 1. A string already in the pool
// returns its first index: adding "a", "b", "a" gives 1, 2, 1.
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

// Names are not shared as strings and namespaces are: the same pair asked for twice gets two
// indices. On an empty builder, QName("p", "n") makes strings 1 and 2, namespace 1 and name 1.
uint32_t AbcBuilder::QName(const std::string& package, const std::string& name) {
  const uint32_t ns = Package(package);
  const uint32_t s = String(name);
  qnames_.emplace_back(ns, s);
  return static_cast<uint32_t>(qnames_.size());
}

uint8_t AbcBuilder::U30(uint32_t v) {
  // 127 still fits in one byte; 128 would need the two bytes 0x80 0x01.
  if (v >= 128) throw std::logic_error("AbcBuilder: an index past 127 is more than one byte");
  return static_cast<uint8_t>(v);
}

Bytes AbcBuilder::File(const std::vector<BodySpec>& bodies) const {
  Bytes out{0x10, 0x00, 0x2E, 0x00, 0, 0, 0};  // versions; no ints, uints, doubles
  // A pool's count is one more than the entries written, because entry 0 is never stored: two
  // strings write 3. An empty pool writes 0.
  abc::AppendU30(out, strings_.empty() ? 0 : static_cast<uint32_t>(strings_.size() + 1));
  for (const std::string& s : strings_) {
    abc::AppendU30(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  abc::AppendU30(out, namespaces_.empty() ? 0 : static_cast<uint32_t>(namespaces_.size() + 1));
  for (auto [kind, name] : namespaces_) {
    out.push_back(kind);
    abc::AppendU30(out, name);
  }
  out.push_back(0);  // namespace sets
  abc::AppendU30(out, qnames_.empty() ? 0 : static_cast<uint32_t>(qnames_.size() + 1));
  for (auto [ns, name] : qnames_) {
    out.push_back(0x07);
    abc::AppendU30(out, ns);
    abc::AppendU30(out, name);
  }
  abc::AppendU30(out, static_cast<uint32_t>(bodies.size()));  // methods
  // Four zeros a method: no parameters, any return type, no name, no flags.
  for (size_t i = 0; i < bodies.size(); ++i) out.insert(out.end(), {0, 0, 0, 0});
  out.push_back(0);  // metadata
  out.push_back(0);  // classes
  // The script names method 0 whatever was passed, so bodies needs at least one element.
  out.insert(out.end(), {1, 0, 0});  // one script: method 0, no traits
  abc::AppendU30(out, static_cast<uint32_t>(bodies.size()));
  for (size_t i = 0; i < bodies.size(); ++i) {
    // Body i belongs to method i, which keeps the first body the script's initialiser.
    abc::AppendU30(out, static_cast<uint32_t>(i));
    abc::AppendU30(out, bodies[i].maxStack);
    abc::AppendU30(out, bodies[i].localCount);
    // Scope depth starts at 0 and may reach 1, so code can keep one object on the scope stack.
    out.insert(out.end(), {0, 1});
    abc::AppendU30(out, static_cast<uint32_t>(bodies[i].code.size()));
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
    // The first 8 bytes are never compressed; they are copied as they are and the inflated rest
    // follows.
    const Inflated body = InflateZlib(file.data() + 8, file.size() - 8, 1u << 30);
    Bytes whole(file.begin(), file.begin() + 8);
    whole.insert(whole.end(), body.bytes.data(), body.bytes.data() + body.bytes.size());
    file = std::move(whole);
  } else if (file[0] != 'F') {
    return out;
  }
  for (const RawTag& tag : RawTags(file)) {
    if (tag.code == 72) out.push_back(tag.body);
    // Four bytes of flags and a NUL-terminated name precede the ABC data: with the name "a" it
    // starts at offset 6. A body without the NUL is skipped.
    if (tag.code == 82 && tag.body.size() > 4) {
      const auto name = std::find(tag.body.begin() + 4, tag.body.end(), 0);
      if (name != tag.body.end()) out.emplace_back(name + 1, tag.body.end());
    }
  }
  return out;
}

Bytes MovieWithAbc(uint8_t version, const std::vector<Bytes>& abcFiles, const std::string& mainClass) {
  SwfBuilder b(version);
  b.Tag(69, U32(0x08));  // FileAttributes: ActionScript 3
  for (const Bytes& abc : abcFiles) b.Tag(82, Cat({U32(1), Str("frame1"), abc}), true);
  // One symbol, character 0; it follows the ABC tags that define its class and precedes the
  // frame's end.
  if (!mainClass.empty()) b.Tag(76, Cat({U16(1), U16(0), Str(mainClass)}));
  b.ShowFrame().End();
  return b.Build();
}

}  // namespace lf::test
