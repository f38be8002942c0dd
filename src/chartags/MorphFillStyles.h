// Morph fill styles: solid, gradient and bitmap fills with start and end states, plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "chartags/MorphGradients.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

// Splits a morph fill into a common part and a body. The non-virtual ImportFrom and ExportTo of
// the base handle the type byte, then call the virtual body methods that a subclass supplies. The
// list picks the subclass while reading and passes the dictionary down, which the bitmap fill
// keeps for export.
class Dict;
class SwfStream;

struct MorphSolidFill {
  SwfColor StartColor{true};
  SwfColor EndColor{true};
};

struct MorphGradientFill {
  SwfMatrix StartMatrix;
  SwfMatrix EndMatrix;
  MorphGradientRecordList Gradient;
};

struct MorphBitmapFill {
  ChrRef Bitmap;
  lf::Dict* Dict = nullptr;  // the bitmap's, as read
  SwfMatrix StartMatrix;
  SwfMatrix EndMatrix;
};

// A morph fill: its type byte as it stands in the file, and the fill that type is read as.
struct MorphFillStyle {
  uint8_t Type = 0;
  std::variant<MorphSolidFill, MorphGradientFill, MorphBitmapFill> Fill;

  // The fill of a type's kind, empty: 0x00 solid, 0x10 and 0x12 gradient, 0x40 to 0x42 bitmap;
  // nothing for any other type.
  static std::optional<MorphFillStyle> OfType(uint8_t type);
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;
};

class MorphFillStyleList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Styles.size()); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  std::vector<MorphFillStyle> Styles;
};

}  // namespace lf
