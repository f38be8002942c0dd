// Morph fill styles.
#include "chartags/MorphFillStyles.h"

#include "chartags/MakeMorphFillStyle.h"
#include "chartags/MorphGradients.h"
#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

Owned<MorphFillStyle> MakeMorphFillStyle(uint8_t type, BaseObj* parent) {
  switch (type) {
    case 0x00: return MakeChild<MorphSolidFill>(parent);
    case 0x10:
    case 0x12: return MakeChild<MorphGradientFill>(parent);
    case 0x40:
    case 0x41:
    case 0x42: return MakeChild<MorphBitmapFill>(parent);
    default: return nullptr;
  }
}

void MorphFillStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  FillStyleType = s.ReadByte();
  ImportBodyFrom(s, dict);
}

void MorphFillStyle::ExportTo(SwfStream& s) {
  s.WriteByte(FillStyleType);
  ExportBodyTo(s);
}

void MorphSolidFill::Clear() {
  StartColor.Clear();
  EndColor.Clear();
}
void MorphSolidFill::ImportBodyFrom(SwfStream& s, lf::Dict*) {
  StartColor.ImportFrom(s);
  EndColor.ImportFrom(s);
}
void MorphSolidFill::ExportBodyTo(SwfStream& s) {
  StartColor.ExportTo(s);
  EndColor.ExportTo(s);
}

void MorphGradientFill::Clear() {
  StartGradientMatrix = SwfMatrix();
  EndGradientMatrix = SwfMatrix();
  Gradient.Records = {};
}
void MorphGradientFill::ImportBodyFrom(SwfStream& s, lf::Dict*) {
  StartGradientMatrix.ImportFrom(s);
  EndGradientMatrix.ImportFrom(s);
  Gradient.ImportFrom(s);
}
void MorphGradientFill::ExportBodyTo(SwfStream& s) {
  StartGradientMatrix.ExportTo(s);
  EndGradientMatrix.ExportTo(s);
  Gradient.ExportTo(s);
}

void MorphBitmapFill::Clear() {
  Bitmap.Clear();
  StartBitmapMatrix = SwfMatrix();
  EndBitmapMatrix = SwfMatrix();
}
void MorphBitmapFill::ImportBodyFrom(SwfStream& s, lf::Dict* dict) {
  Dict = dict;
  Bitmap.ReadFrom(s, dict);
  StartBitmapMatrix.ImportFrom(s);
  EndBitmapMatrix.ImportFrom(s);
}
void MorphBitmapFill::ExportBodyTo(SwfStream& s) {
  Bitmap.WriteTo(s, Dict, "MFSBitmap.ExportBodyTo:recovering BmpID");
  StartBitmapMatrix.ExportTo(s);
  EndBitmapMatrix.ExportTo(s);
}
void MorphBitmapFill::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(Bitmap.Key, s);
}

MorphFillStyleList::MorphFillStyleList() {
  SetGrowBy(16);
}

void MorphFillStyleList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  const int32_t count = ReadStyleCount(s);
  for (int32_t i = 0; i < count; ++i) {
    if (CountPastTheData(s, "MorphFillStyleList.ImportFrom:")) return;
    const uint8_t type = s.ExamineByte();
    Child<MorphFillStyle> style(MakeMorphFillStyle(type, this));
    if (!style) {
      ErrorContinue("MorphFillStyleList.ImportFrom:unknown type");
      style = MakeMorphFillStyle(type & 0xF0, this);
      if (!style) CriticalError("MorphFillStyleList.ImportFrom:totally unknown type");
    }
    try {
      style->ImportFrom(s, dict);
    } catch (const std::exception&) {
      ErrorContinue("MorphFillStyleList.ImportFrom:error importing style");
      return;  // what follows a record that failed would be read out of step
    }
    AddNew(std::move(style));
  }
}

void MorphFillStyleList::ExportTo(SwfStream& s) {
  CutToLimit(*this, 32767, "MorphFillStyleList.ExportTo:Count>32767");
  WriteStyleCount(s, Count());
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportTo(s);
}

void MorphFillStyleList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) Style(i)->ExportPreTagsTo(s);
}

}  // namespace lf
