/*
 * Builds JSON text in a buffer that Flush hands to the output stream. A stack holds one item count
 * for each open bracket, and from it come the commas and, in pretty mode, the indentation. Each
 * value or key passes BeforeValue first, which separates it from the item before. The caller keeps
 * the order: one value after each key, and a Close for each Open.
 */
#include "foundation/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace lf {

void JsonWriter::Flush() {
  if (text_.empty()) return;
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

void JsonWriter::NewLine() {
  if (!pretty_) return;
  text_ += '\n';
  text_.append(2 * counts_.size(), ' ');
}

void JsonWriter::BeforeValue() {
  // The key has already been counted and separated, so its value adds nothing. In {"a":1,"b":2}
  // the count goes 0 to 1 at "a", and "b" finds 1 and writes the comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (counts_.empty()) return;
  if (counts_.back()++ > 0) text_ += ',';
  NewLine();
}

JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  text_ += bracket;
  counts_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  const bool empty = counts_.back() == 0;
  // Popped before NewLine, so that the bracket lines up with the line that opened it; an empty
  // container closes on the same line, as {} or [].
  counts_.pop_back();
  if (!empty) NewLine();
  Put(std::string_view(&bracket, 1));
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  text_ += pretty_ ? ": " : ":";
  // Set only after String, whose own BeforeValue would otherwise use it up and leave out the comma
  // before the key.
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  text_ += '"';
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < text.size();) {
    // Plain printable ASCII goes out in runs: one write per run, not one per character.
    size_t run = i;
    while (run < text.size()) {
      const auto p = static_cast<unsigned char>(text[run]);
      if (p < 0x20 || p >= 0x7f || p == '"' || p == '\\') break;
      ++run;
    }
    if (run > i) {
      text_.append(text.data() + i, run - i);
      i = run;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += static_cast<char>(c);
    } else if (c == '\n') {
      text_ += "\\n";
    } else if (c == '\r') {
      text_ += "\\r";
    } else if (c == '\t') {
      text_ += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      text_ += "\\u00";
      text_ += kHex[c >> 4];
      text_ += kHex[c & 15];
    } else if (c >= 0x80) {
      // Whole UTF-8 sequences pass; a byte that starts none becomes U+FFFD, so the output is
      // always valid JSON.
      const size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
      bool valid = length > 0 && i + length <= text.size();
      for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      if (valid) {
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        const auto second = static_cast<unsigned char>(text[i + 1]);
        valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second > 0x9F) && !(c == 0xF0 && second < 0x90) &&
                !(c == 0xF4 && second > 0x8F);
      }
      if (!valid) {
        text_ += "\xEF\xBF\xBD";
        // Skips one byte only, so the bytes behind it are examined afresh: E2 28 41 becomes U+FFFD
        // followed by "(A".
        ++i;
        continue;
      }
      text_.append(text.data() + i, length);
      i += length;
      continue;
    }
    ++i;
  }
  Put("\"");
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t n) {
  BeforeValue();
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  Put(std::string_view(buffer, static_cast<size_t>(end - buffer)));
  return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
  BeforeValue();
  Put(b ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Double(double d) {
  BeforeValue();
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(d)) {
    Put("null");
    return *this;
  }
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  text_ += text;
  // Keeps a whole number recognizable as a double: 3 becomes 3.0, while 0.5 and 1e+30 stay as they
  // are.
  Put(text.find_first_of(".e") == std::string_view::npos ? ".0" : "");
  return *this;
}

}  // namespace lf
