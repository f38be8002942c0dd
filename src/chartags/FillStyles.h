// Fill styles: solid, gradient and bitmap fills, and their arrays.
#pragma once

#include "chartags/Gradients.h"
#include "foundation/ObjList.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

class Dict;
class SwfStream;

class FillStyle : public BaseObj {
 public:
  virtual void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) = 0;
  virtual void ExportBodyTo(SwfStream& stream) = 0;
  virtual void ExportPreTagsTo(SwfStream&) {}
  // The type byte as it stands in the file, then the body.
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);

  const bool HasAlpha;
  uint8_t FillStyleType = 0;

 protected:
  FillStyle(bool hasAlpha, uint8_t type) : HasAlpha(hasAlpha), FillStyleType(type) {}
};

class SolidFill final : public FillStyle {
 public:
  explicit SolidFill(bool hasAlpha) : FillStyle(hasAlpha, 0x00) {}
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfColor Color{HasAlpha};
};

class GradientFill final : public FillStyle {
 public:
  explicit GradientFill(bool hasAlpha) : FillStyle(hasAlpha, 0x10) {}
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfMatrix GradientMatrix;
  GradientRecordList Gradient{HasAlpha};
  // The focal radial gradient (type 0x13) of version 8 has a focal point.
  bool HasFocalPoint = false;
  uint16_t FocalPoint = 0;
};

class BitmapFill final : public FillStyle {
 public:
  explicit BitmapFill(bool hasAlpha) : FillStyle(hasAlpha, 0x40) {}
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  ChrRef Bitmap;
  lf::Dict* Dict = nullptr;
  SwfMatrix BitmapMatrix;
};

class FillStyleList final : public ObjList {
 public:
  explicit FillStyleList(bool hasAlpha) : HasAlpha(hasAlpha) { SetGrowBy(64); }
  FillStyle* Style(int32_t no) const { return Get<FillStyle>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

  const bool HasAlpha;
};

}  // namespace lf
