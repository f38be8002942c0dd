// Morph fill styles: solid, gradient and bitmap fills with start and end states.
#pragma once

#include "chartags/MorphGradients.h"
#include "foundation/ObjList.h"
#include "movie/ChrRef.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

class Dict;
class SwfStream;

class MorphFillStyle : public BaseObj {
 public:
  virtual void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) = 0;
  virtual void ExportBodyTo(SwfStream& stream) = 0;
  virtual void ExportPreTagsTo(SwfStream&) {}
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);

  uint8_t FillStyleType = 0;

 protected:
  explicit MorphFillStyle(uint8_t type) : FillStyleType(type) {}
};

class MorphSolidFill final : public MorphFillStyle {
 public:
  MorphSolidFill() : MorphFillStyle(0x00) {}
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfColor StartColor{true};
  SwfColor EndColor{true};
};

class MorphGradientFill final : public MorphFillStyle {
 public:
  MorphGradientFill() : MorphFillStyle(0x10) {}
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfMatrix StartGradientMatrix;
  SwfMatrix EndGradientMatrix;
  MorphGradientRecordList Gradient;
};

class MorphBitmapFill final : public MorphFillStyle {
 public:
  MorphBitmapFill() : MorphFillStyle(0x40) {}
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  ChrRef Bitmap;
  lf::Dict* Dict = nullptr;
  SwfMatrix StartBitmapMatrix;
  SwfMatrix EndBitmapMatrix;
};

class MorphFillStyleList final : public ObjList {
 public:
  MorphFillStyleList();
  MorphFillStyle* Style(int32_t no) const { return Get<MorphFillStyle>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);
};

}  // namespace lf
