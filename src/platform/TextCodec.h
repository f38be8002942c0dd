// Conversion between a movie's strings (its bytes) and the program's UTF-8 texts, done where a
// movie string enters a text a person reads, and back where a typed text enters the movie.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace lf {

// The code page of a movie of versions 1 to 5 until the person chooses one: the file does not say.
inline constexpr const char* kDefaultCodePage = "GBK";

// True when iconv knows the encoding.
bool IsKnownEncoding(const std::string& name);

// The bytes as UTF-8; bytes that do not decode appear as \xNN.
std::string ToUtf8(const std::string& bytes, const std::string& encoding);
// The UTF-8 text in the encoding; false when the encoding cannot hold it.
bool FromUtf8(const std::string& text, const std::string& encoding, std::string& bytes);

// How a movie's strings are written: UTF-8 from version 6 on (and in ActionScript 3), before that
// in the code page chosen for the movie.
class StringEncoding {
 public:
  explicit StringEncoding(std::string name) : name_(std::move(name)) {}
  static StringEncoding Utf8() { return StringEncoding("UTF-8"); }
  static StringEncoding OfMovie(uint8_t swfVersion, const std::string& codePage) {
    return StringEncoding(swfVersion >= 6 ? "UTF-8" : codePage);
  }
  const std::string& Name() const { return name_; }
  // A string of the movie for a person, in UTF-8; bytes that do not decode appear as \xNN.
  std::string Decode(const std::string& bytes) const { return ToUtf8(bytes, name_); }
  // A typed text as a string of the movie; false when the encoding cannot hold the text or the
  // text holds a NUL, which would end the string in the file.
  bool Encode(const std::string& text, std::string& bytes) const;

 private:
  std::string name_;
};

}  // namespace lf
