// What a rich-text box gave: lines of text with colour runs over them. Positions count
// characters (code points) of the text, one character for each line end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lf {

using Colour = uint32_t;  // 0xRRGGBB

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kBlue = 0x0000FF;
inline constexpr Colour kMaroon = 0x800000;
inline constexpr Colour kGrey = 0x808080;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kRed = 0xFF0000;

struct ColourRun {
  int32_t start;
  int32_t length;
  Colour colour;
  bool operator==(const ColourRun&) const = default;
};

class RichText {
 public:
  std::vector<std::string> Lines;  // UTF-8
  std::vector<ColourRun> Runs;     // in the order they were set

  // The length of the whole text as positions count it.
  int32_t TextLength() const;
  void SetColour(int32_t start, int32_t length, Colour colour);
  void Clear();
  // The lines joined by line feeds.
  std::string Text() const;
};

// The number of characters of UTF-8 text.
int32_t CharCount(const std::string& utf8);

}  // namespace lf
