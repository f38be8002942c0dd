// iconv-based text conversion.
#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

namespace lf {

namespace {

// Both conversions return pure ASCII unchanged before looking up a converter, so such text passes
// even under an encoding name iconv does not know.
bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// iconv_open reports failure as -1 cast to the handle type, not as null.
bool Valid(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

// One converter per direction and encoding, kept for the thread's life: a converter holds the
// state of a conversion, which another thread must not share.
struct Converters {
  std::map<std::pair<std::string, std::string>, iconv_t> map;
  ~Converters() {
    for (auto& [key, cd] : map)
      if (Valid(cd)) iconv_close(cd);
  }
};

// The handle stays owned by the thread's map, so callers must not close it. A failed open is kept
// too, and the same name is not tried again on that thread.
iconv_t Converter(const std::string& to, const std::string& from) {
  thread_local Converters all;
  auto& converters = all.map;
  auto key = std::make_pair(to, from);
  auto it = converters.find(key);
  if (it == converters.end()) it = converters.emplace(key, iconv_open(to.c_str(), from.c_str())).first;
  // Puts a reused converter back in its initial state, since an earlier conversion may have
  // stopped midway.
  if (it->second != reinterpret_cast<iconv_t>(-1)) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
  return it->second;
}

}  // namespace

bool IsKnownEncoding(const std::string& name) { return Valid(Converter("UTF-8", name)); }

std::string ToUtf8(const std::string& bytes, const std::string& encoding) {
  if (IsAscii(bytes)) return bytes;
  iconv_t cd = Converter("UTF-8", encoding);
  std::string out;
  auto escape = [&out](unsigned char c) {
    // Four characters such as \x81 and the closing NUL.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
  };
  if (!Valid(cd)) {
    for (unsigned char c : bytes) c < 0x80 ? void(out += static_cast<char>(c)) : escape(c);
    return out;
  }
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    // Kept before the error check: iconv may have converted good characters ahead of the bad byte.
    // With GBK, "A" followed by a lone 0x81 gives "A" here, then \x81 below.
    out.append(buf, static_cast<size_t>(o - buf));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // A byte that starts no character here: shown as its value, then on with the next.
      escape(static_cast<unsigned char>(*in));
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

bool FromUtf8(const std::string& text, const std::string& encoding, std::string& bytes) {
  if (IsAscii(text)) {
    bytes = text;
    return true;
  }
  iconv_t cd = Converter(encoding, "UTF-8");
  if (!Valid(cd)) return false;
  std::string out;
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    // A full buffer (E2BIG) only means another round; any other error fails the whole text,
    // leaving the caller's bytes untouched.
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) return false;
  }
  bytes = out;
  return true;
}

bool StringEncoding::Encode(const std::string& text, std::string& bytes) const {
  // NUL counts as ASCII, so FromUtf8 alone would accept it.
  return text.find('\0') == std::string::npos && FromUtf8(text, name_, bytes);
}

}  // namespace lf
