// Fill styles.
#include "chartags/FillStyles.h"

#include "chartags/Gradients.h"
#include "chartags/MakeFillStyle.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

Owned<FillStyle> MakeFillStyle(uint8_t type, BaseObj* parent, bool hasAlpha) {
  switch (type) {
    case 0x00: return MakeChild<SolidFill>(parent, hasAlpha);
    case 0x10:
    case 0x12: return MakeChild<GradientFill>(parent, hasAlpha);
    case 0x40:
    case 0x41:
    case 0x42: return MakeChild<BitmapFill>(parent, hasAlpha);
    default: return nullptr;
  }
}

void FillStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  FillStyleType = s.ReadByte();
  ImportBodyFrom(s, dict);
}

void FillStyle::ExportTo(SwfStream& s) {
  s.WriteByte(FillStyleType);
  ExportBodyTo(s);
}

void SolidFill::Clear() { Color.Clear(); }
void SolidFill::ImportBodyFrom(SwfStream& s, lf::Dict*) { Color.ImportFrom(s); }
void SolidFill::ExportBodyTo(SwfStream& s) { Color.ExportTo(s); }

void GradientFill::Clear() {
  GradientMatrix = SwfMatrix();
  Gradient.Records = {};
  FocalPoint = 0;
  HasFocalPoint = false;
}
void GradientFill::ImportBodyFrom(SwfStream& s, lf::Dict* dict) {
  GradientMatrix.ImportFrom(s);
  Gradient.ImportFrom(s);
  HasFocalPoint = FillStyleType == 0x13 && dict && dict->Version() >= 8;
  if (HasFocalPoint) FocalPoint = s.ReadWord();
}
void GradientFill::ExportBodyTo(SwfStream& s) {
  GradientMatrix.ExportTo(s);
  Gradient.ExportTo(s);
  if (HasFocalPoint) s.WriteWord(FocalPoint);
}

void BitmapFill::Clear() {
  Bitmap.Clear();
  BitmapMatrix = SwfMatrix();
}
void BitmapFill::ImportBodyFrom(SwfStream& s, lf::Dict* dict) {
  Dict = dict;
  Bitmap.ReadFrom(s, dict);
  BitmapMatrix.ImportFrom(s);
}
void BitmapFill::ExportBodyTo(SwfStream& s) {
  Bitmap.WriteTo(s, Dict, "FSBitmap.ExportBodyTo:recovering BmpID");
  BitmapMatrix.ExportTo(s);
}
void BitmapFill::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(Bitmap.Key, s);
}

void FillStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  const int32_t count = ReadStyleCount(s);
  for (int32_t i = 0; i < count; ++i) {
    if (CountPastTheData(s, "FillStyleXList.ImportFrom:")) return;
    const uint8_t type = s.ExamineByte();
    Child<FillStyle> style(MakeFillStyle(type, this, HasAlpha));
    // Version 8 added the focal gradient and the unsmoothed bitmap fills.
    if (!style && dict && dict->Version() >= 8 && Version8FillBase(type))
      style = MakeFillStyle(Version8FillBase(type), this, HasAlpha);
    if (!style) {
      ErrorContinue("FillStyleXList.ImportFrom:unknown type");
      style = MakeFillStyle(type & 0xF0, this, HasAlpha);
      if (!style) CriticalError("FillStyleXList.ImportFrom:totally unknown type");
    }
    try {
      style->ImportFrom(s, dict);
    } catch (const std::exception&) {
      ErrorContinue("FillStyleXList.ImportFrom:error importing style");
      return;  // what follows a record that failed would be read out of step
    }
    AddNew(std::move(style));
  }
}

void FillStyleList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 32767, "FillStyleXList.ExportTo:Count>32677");
  WriteStyleCount(s, Count());
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportTo(s);
}

void FillStyleList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportPreTagsTo(s);
}

}  // namespace lf
