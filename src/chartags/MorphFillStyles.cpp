// Morph fill styles.
#include "chartags/MorphFillStyles.h"

#include "chartags/MorphGradients.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

// Moves morph fills between a stream and a variant of solid, gradient and bitmap fills. The type
// byte picks the alternative before the body is read, and from then on the alternative held, not
// the byte, decides what is read or written. Bitmap fills also keep the dictionary they were read
// with, which export needs to write their reference and to put out the tags that must come first.
std::optional<MorphFillStyle> MorphFillStyle::OfType(uint8_t type) {
  switch (type) {
    case 0x00: return MorphFillStyle{type, MorphSolidFill()};
    case 0x10:
    case 0x12: return MorphFillStyle{type, MorphGradientFill()};
    case 0x40:
    case 0x41:
    case 0x42: return MorphFillStyle{type, MorphBitmapFill()};
    default: return std::nullopt;
  }
}

void MorphFillStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  // Replaces the type the style was made with by the one in the data. A line style makes a 0x13
  // fill as 0x12, and after this line it holds 0x13 again, so export writes the byte that was
  // read.
  Type = s.ReadByte();
  struct Read {
    SwfStream& s;
    lf::Dict* dict;
    void operator()(MorphSolidFill& fill) const {
      fill.StartColor.ImportFrom(s);
      fill.EndColor.ImportFrom(s);
    }
    void operator()(MorphGradientFill& fill) const {
      fill.StartMatrix.ImportFrom(s);
      fill.EndMatrix.ImportFrom(s);
      fill.Gradient.ImportFrom(s);
    }
    void operator()(MorphBitmapFill& fill) const {
      // Kept for later: both ExportTo and ExportPreTagsTo go through this pointer.
      fill.Dict = dict;
      fill.Bitmap.ReadFrom(s, dict);
      fill.StartMatrix.ImportFrom(s);
      fill.EndMatrix.ImportFrom(s);
    }
  };
  // The visitor fills in the alternative already held, so the style must come from OfType for a
  // fitting type; a default one would be read as solid.
  std::visit(Read{s, dict}, Fill);
}

void MorphFillStyle::ExportTo(SwfStream& s) {
  s.WriteByte(Type);
  struct Write {
    SwfStream& s;
    void operator()(MorphSolidFill& fill) const {
      fill.StartColor.ExportTo(s);
      fill.EndColor.ExportTo(s);
    }
    void operator()(MorphGradientFill& fill) const {
      fill.StartMatrix.ExportTo(s);
      fill.EndMatrix.ExportTo(s);
      fill.Gradient.ExportTo(s);
    }
    void operator()(MorphBitmapFill& fill) const {
      fill.Bitmap.WriteTo(s, fill.Dict, "MFSBitmap.ExportBodyTo:recovering BmpID");
      fill.StartMatrix.ExportTo(s);
      fill.EndMatrix.ExportTo(s);
    }
  };
  std::visit(Write{s}, Fill);
}

void MorphFillStyle::ExportPreTagsTo(SwfStream& s) const {
  // Solid and gradient fills refer to no character, and a bitmap fill without a dictionary is
  // passed over.
  if (const auto* bitmap = std::get_if<MorphBitmapFill>(&Fill); bitmap && bitmap->Dict)
    bitmap->Dict->ExportVirtualTagTo(bitmap->Bitmap.Key, s);
}

void MorphFillStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Styles.clear();
  ReadFills(s, Styles, dict, "MorphFillStyleList.ImportFrom", [](uint8_t type) { return MorphFillStyle::OfType(type); });
}

void MorphFillStyleList::ExportTo(SwfStream& s) {
  CutToLimit(Styles, 32767, "MorphFillStyleList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (MorphFillStyle& style : Styles) style.ExportTo(s);
}

void MorphFillStyleList::ExportPreTagsTo(SwfStream& s) const {
  for (const MorphFillStyle& style : Styles) style.ExportPreTagsTo(s);
}

}  // namespace lf
