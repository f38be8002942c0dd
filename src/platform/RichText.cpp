// Rich text.
#include "platform/RichText.h"

namespace lf {

int32_t CharCount(const std::string& utf8) {
  int32_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are skipped: "é", bytes C3 A9, counts 1.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

int32_t RichText::TextLength() const {
  int32_t n = 0;
  // The added 1 is the line feed Text puts after every line, the last included.
  for (const std::string& line : Lines) n += CharCount(line) + 1;
  return n;
}

void RichText::SetColour(int32_t start, int32_t length, Colour colour) {
  if (length > 0) Runs.push_back({start, length, colour});
}

void RichText::Clear() {
  Lines.clear();
  Runs.clear();
}

std::string RichText::Text() const {
  std::string text;
  for (const std::string& line : Lines) text += line + "\n";
  return text;
}

}  // namespace lf
