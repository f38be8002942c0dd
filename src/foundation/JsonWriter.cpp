#include "foundation/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace lf {

void JsonWriter::NewLine() {
  if (!pretty_) return;
  out_ << '\n';
  for (size_t i = 0; i < counts_.size(); ++i) out_ << "  ";
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (counts_.empty()) return;
  if (counts_.back()++ > 0) out_ << ',';
  NewLine();
}

JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ << bracket;
  counts_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  const bool empty = counts_.back() == 0;
  counts_.pop_back();
  if (!empty) NewLine();
  out_ << bracket;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  out_ << (pretty_ ? ": " : ":");
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  out_ << '"';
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
      out_.write(text.data() + i, static_cast<std::streamsize>(run - i));
      i = run;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out_ << '\\' << static_cast<char>(c);
    } else if (c == '\n') {
      out_ << "\\n";
    } else if (c == '\r') {
      out_ << "\\r";
    } else if (c == '\t') {
      out_ << "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out_ << "\\u00" << kHex[c >> 4] << kHex[c & 15];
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
        out_ << "\xEF\xBF\xBD";
        ++i;
        continue;
      }
      out_.write(text.data() + i, static_cast<std::streamsize>(length));
      i += length;
      continue;
    }
    ++i;
  }
  out_ << '"';
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t n) {
  BeforeValue();
  out_ << n;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
  BeforeValue();
  out_ << (b ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Double(double d) {
  BeforeValue();
  if (!std::isfinite(d)) {
    out_ << "null";
    return *this;
  }
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  out_ << text;
  if (text.find_first_of(".e") == std::string_view::npos) out_ << ".0";
  return *this;
}

}  // namespace lf
