// Reading the constant pool of an ABC file far enough to find and check its string table.
#include "movie/AbcStrings.h"

#include <cstring>

#include "movie/TagIDs.h"

namespace lf {

namespace {

// A cursor over the file that fails, instead of reading past the end, once the data runs out.
class Cursor {
 public:
  Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  // A variable-length integer of up to 5 bytes (u30, u32 and s32 alike).
  uint32_t U30() {
    uint32_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t b = Byte();
      v |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return v;
  }
  uint8_t Byte() {
    if (pos_ >= size_) {
      ok_ = false;
      return 0;
    }
    return data_[pos_++];
  }
  void Skip(size_t n) {
    if (n > size_ - pos_) {
      ok_ = false;
      pos_ = size_;
    } else {
      pos_ += n;
    }
  }
  // count - 1 entries, as the pool's counts say (0 and 1 both mean none).
  template <class Read>
  void Entries(Read read) {
    const uint32_t count = U30();
    for (uint32_t i = 1; ok_ && i < count; ++i) read();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::optional<AbcStrings> ReadAbcStrings(const uint8_t* data, size_t size) {
  Cursor c(data, size);
  c.Skip(4);  // minor and major version
  c.Entries([&] { c.U30(); });  // integers
  c.Entries([&] { c.U30(); });  // unsigned integers
  c.Entries([&] { c.Skip(8); });  // doubles
  AbcStrings out;
  out.TableStart = c.pos();
  c.Entries([&] {
    const uint32_t length = c.U30();
    const size_t at = c.pos();
    c.Skip(length);
    if (c.ok()) out.Strings.emplace_back(reinterpret_cast<const char*>(data + at), length);
  });
  out.TableEnd = c.pos();
  c.Entries([&] {  // namespaces
    c.Byte();
    c.U30();
  });
  c.Entries([&] {  // namespace sets: a count, then that many namespaces
    const uint32_t n = c.U30();
    for (uint32_t k = 0; c.ok() && k < n; ++k) c.U30();
  });
  c.Entries([&] {  // multinames
    switch (c.Byte()) {
      case 0x07: case 0x0D: c.U30(); c.U30(); break;  // QName
      case 0x0F: case 0x10: c.U30(); break;            // RTQName
      case 0x11: case 0x12: break;                     // RTQNameL
      case 0x09: case 0x0E: c.U30(); c.U30(); break;  // Multiname
      case 0x1B: case 0x1C: c.U30(); break;            // MultinameL
      case 0x1D: {                                     // a generic type name
        c.U30();
        const uint32_t n = c.U30();
        for (uint32_t k = 0; c.ok() && k < n; ++k) c.U30();
        break;
      }
      default: c.Skip(size); break;  // unknown: the pool cannot be trusted
    }
  });
  if (!c.ok()) return std::nullopt;
  return out;
}

std::vector<uint8_t> WriteAbcStrings(const uint8_t* data, size_t size, const AbcStrings& read,
                                     const std::vector<std::string>& strings) {
  if (strings.empty()) return {data, data + size};
  std::vector<uint8_t> out(data, data + read.TableStart);
  auto u30 = [&out](uint32_t v) {
    do {
      const uint8_t b = v & 0x7F;
      v >>= 7;
      out.push_back(static_cast<uint8_t>(b | (v ? 0x80 : 0)));
    } while (v);
  };
  u30(static_cast<uint32_t>(strings.size() + 1));
  for (const std::string& s : strings) {
    u30(static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  out.insert(out.end(), data + read.TableEnd, data + size);
  return out;
}

std::optional<size_t> AbcStart(uint16_t tagID, const uint8_t* body, size_t size) {
  if (tagID == TagID_DoABCDefine) return size_t{0};
  if (tagID != TagID_DoABC || size < 4) return std::nullopt;
  const void* nul = std::memchr(body + 4, 0, size - 4);
  if (!nul) return std::nullopt;
  return static_cast<size_t>(static_cast<const uint8_t*>(nul) - body) + 1;
}

}  // namespace lf
