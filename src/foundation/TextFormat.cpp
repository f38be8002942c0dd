// Texts.
#include "foundation/TextFormat.h"

#include <charconv>
#include <cmath>

namespace lf {

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return text;
}

std::string ScriptEscape(std::string_view text) {
  std::string e;
  for (unsigned char c : text) {
    switch (c) {
      case 8: e += "\\b"; break;
      case 9: e += "\\t"; break;
      case 10: e += "\\n"; break;
      case 12: e += "\\f"; break;
      case 13: e += "\\r"; break;
      case '"': e += "\\\""; break;
      case '\'': e += "\\'"; break;
      case '\\': e += "\\\\"; break;
      default:
        if (c < 32) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          e += hex;
        } else {
          e += static_cast<char>(c);
        }
    }
  }
  return e;
}

std::string Quoted(const std::string& text) {
  // Appended rather than concatenated: GCC 12 at -O3 warns wrongly (-Wrestrict) on
  // "literal" + string.
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

std::string Indent(int n) { return n <= 0 ? std::string() : std::string(static_cast<size_t>(n) * 4, ' '); }

std::string FloatText(double value) {
  if (value == 0) return "0";  // also folds -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, res.ptr);
}

double RoundEven(double value) { return std::nearbyint(value); }

bool IsDecimalText(std::string_view text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t whole = digits();
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  if (whole == 0 && fraction == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace lf
