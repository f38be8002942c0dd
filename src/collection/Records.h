// The bytes that carry a file's result from a worker process to the one that started it: numbers
// and length-prefixed texts, read back with every length checked against what arrived.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lf::collection {

class RecordWriter {
 public:
  void U64(uint64_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void Bool(bool v) { bytes_.push_back(v ? 1 : 0); }
  void Text(std::string_view s) {
    U64(s.size());
    bytes_.append(s);
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Each read fails (and every later one) when the record is shorter than it says.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : rest_(bytes) {}
  bool U64(uint64_t& v) {
    if (!ok_ || rest_.size() < sizeof v) return ok_ = false;
    std::memcpy(&v, rest_.data(), sizeof v);
    rest_.remove_prefix(sizeof v);
    return true;
  }
  bool I64(int64_t& v) {
    uint64_t u = 0;
    if (!U64(u)) return false;
    v = static_cast<int64_t>(u);
    return true;
  }
  bool I32(int32_t& v) {
    int64_t w = 0;
    if (!I64(w)) return false;
    v = static_cast<int32_t>(w);
    return true;
  }
  bool Bool(bool& v) {
    if (!ok_ || rest_.empty()) return ok_ = false;
    v = rest_[0] != 0;
    rest_.remove_prefix(1);
    return true;
  }
  bool Text(std::string& s) {
    uint64_t n = 0;
    if (!U64(n) || n > rest_.size()) return ok_ = false;
    s.assign(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return true;
  }
  // A count of items that each take at least `least` bytes: refused when the record cannot hold them.
  bool Count(uint64_t& n, size_t least) {
    if (!U64(n)) return false;
    if (n > rest_.size() / (least ? least : 1)) return ok_ = false;
    return true;
  }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && rest_.empty(); }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace lf::collection
