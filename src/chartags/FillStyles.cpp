// Fill styles.
#include "chartags/FillStyles.h"

#include "chartags/Gradients.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

// Makes, reads and writes fills, whose kind is chosen in two steps. OfType first builds an empty
// fill of the right kind for a type byte, and ImportFrom then reads into whichever kind is held,
// never changing it. The list supplies the rule for choosing, including the types that need
// version 8. Bitmap fills keep their dictionary, so that they can later write their ID and have
// their bitmap written first.
std::optional<FillStyle> FillStyle::OfType(uint8_t type, bool hasAlpha) {
  switch (type) {
    case 0x00: return FillStyle{type, SolidFill{SwfColor(hasAlpha)}};
    case 0x10:
    case 0x12: return FillStyle{type, GradientFill{SwfMatrix(), GradientRecordList(hasAlpha)}};
    case 0x40:
    case 0x41:
    case 0x42: return FillStyle{type, BitmapFill()};
    default: return std::nullopt;
  }
}

void FillStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  // Replaces the type that OfType put in: a fill made as 0x12 becomes 0x13 here when that is the
  // byte in the stream, which the focal point test below relies on.
  Type = s.ReadByte();
  struct Read {
    SwfStream& s;
    lf::Dict* dict;
    uint8_t type;
    void operator()(SolidFill& fill) const { fill.Color.ImportFrom(s); }
    void operator()(GradientFill& fill) const {
      fill.Matrix.ImportFrom(s);
      fill.Gradient.ImportFrom(s);
      fill.HasFocalPoint = type == 0x13 && dict && dict->Version() >= 8;
      if (fill.HasFocalPoint) fill.FocalPoint = s.ReadWord();
    }
    void operator()(BitmapFill& fill) const {
      fill.Dict = dict;
      fill.Bitmap.ReadFrom(s, dict);
      fill.Matrix.ImportFrom(s);
    }
  };
  std::visit(Read{s, dict, Type}, Fill);
}

void FillStyle::ExportTo(SwfStream& s) {
  s.WriteByte(Type);
  struct Write {
    SwfStream& s;
    void operator()(SolidFill& fill) const { fill.Color.ExportTo(s); }
    void operator()(GradientFill& fill) const {
      fill.Matrix.ExportTo(s);
      fill.Gradient.ExportTo(s);
      // Goes by what import found, not by the version, so a focal point is written exactly when
      // one was read or set.
      if (fill.HasFocalPoint) s.WriteWord(fill.FocalPoint);
    }
    void operator()(BitmapFill& fill) const {
      fill.Bitmap.WriteTo(s, fill.Dict, "FSBitmap.ExportBodyTo:recovering BmpID");
      fill.Matrix.ExportTo(s);
    }
  };
  std::visit(Write{s}, Fill);
}

void FillStyle::ExportPreTagsTo(SwfStream& s) const {
  if (const auto* bitmap = std::get_if<BitmapFill>(&Fill); bitmap && bitmap->Dict)
    bitmap->Dict->ExportVirtualTagTo(bitmap->Bitmap.Key, s);
}

void FillStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Styles.clear();
  ReadFills(s, Styles, dict, "FillStyleXList.ImportFrom", [&](uint8_t type) {
    std::optional<FillStyle> style = FillStyle::OfType(type, HasAlpha);
    // Version 8 added the focal gradient and the unsmoothed bitmap fills.
    if (!style && dict && dict->Version() >= 8 && Version8FillBase(type))
      style = FillStyle::OfType(Version8FillBase(type), HasAlpha);
    return style;
  });
}

void FillStyleList::ExportTo(SwfStream& s) {
  // Comes before the count is written, so that the count matches the styles that follow it.
  CutToLimit(Styles, 32767, "FillStyleXList.ExportTo:Count>32677");
  WriteStyleCount(s, Count());
  for (FillStyle& style : Styles) style.ExportTo(s);
}

void FillStyleList::ExportPreTagsTo(SwfStream& s) const {
  for (const FillStyle& style : Styles) style.ExportPreTagsTo(s);
}

}  // namespace lf
