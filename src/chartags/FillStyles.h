// Fill styles: solid, gradient and bitmap fills, plain values, and their arrays.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "chartags/Gradients.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

// Models the fills of a shape as one base class with a class for each kind of body. The base
// handles the type byte and the kinds supply only what comes after it, so callers use ImportFrom
// and ExportTo rather than the body methods. Init creates the child objects and has to run before
// anything else is called on a style.
class Dict;
class SwfStream;

struct SolidFill {
  SwfColor Color;
};

struct GradientFill {
  SwfMatrix Matrix;
  GradientRecordList Gradient;
  // The focal radial gradient (type 0x13) of version 8 has a focal point.
  bool HasFocalPoint = false;
  // The raw 16 bits, read and written only while HasFocalPoint is set.
  uint16_t FocalPoint = 0;
};

struct BitmapFill {
  ChrRef Bitmap;
  lf::Dict* Dict = nullptr;  // the bitmap's, as read
  SwfMatrix Matrix;
};

// A fill: its type byte as it stands in the file, and the fill that type is read as.
struct FillStyle {
  uint8_t Type = 0;
  std::variant<SolidFill, GradientFill, BitmapFill> Fill;

  // The fill of a type's kind, empty: 0x00 solid, 0x10 and 0x12 gradient, 0x40 to 0x42 bitmap;
  // nothing for any other type.
  static std::optional<FillStyle> OfType(uint8_t type, bool hasAlpha);
  // The type byte, then the fill of the kind it was made as.
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;
};

// The fill types version 8 added (0x13 focal gradient, 0x43 unsmoothed bitmap) as the type read
// like them (0x12, 0x42); 0 for any other type.
inline uint8_t Version8FillBase(uint8_t type) { return type == 0x13 ? 0x12 : type == 0x43 ? 0x42 : 0; }

class FillStyleList {
 public:
  explicit FillStyleList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  int32_t Count() const { return static_cast<int32_t>(Styles.size()); }
  // A style of the list's colour kind, its fill of the kind asked for, added at the end.
  template <class Fill>
  Fill& Add() {
    const uint8_t type = std::is_same_v<Fill, SolidFill> ? 0x00 : std::is_same_v<Fill, GradientFill> ? 0x10 : 0x40;
    return std::get<Fill>(Styles.emplace_back(*FillStyle::OfType(type, HasAlpha)).Fill);
  }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  bool HasAlpha;
  std::vector<FillStyle> Styles;
};

}  // namespace lf
