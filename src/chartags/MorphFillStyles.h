// Morph fill styles: solid, gradient and bitmap fills with start and end states.
#pragma once

#include "foundation/ObjList.h"
#include "movie/ChrRef.h"

namespace lf {

class Dict;
class MorphGradRecList;
class SwfColor;
class SwfMatrix;
class SwfStream;

class MorphFillStyle : public BaseObj {
 public:
  void Init() override;
  virtual void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) = 0;
  virtual void ExportBodyTo(SwfStream& stream) = 0;
  virtual void ExportPreTagsTo(SwfStream&) {}
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);

  uint8_t FillStyleType = 0;

 protected:
  explicit MorphFillStyle(uint8_t type) : FillStyleType(type) {}
};

class MFSSolid final : public MorphFillStyle {
 public:
  MFSSolid() : MorphFillStyle(0x00) {}
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfColor* StartColor = nullptr;
  SwfColor* EndColor = nullptr;
};

class MFSGradient final : public MorphFillStyle {
 public:
  MFSGradient() : MorphFillStyle(0x10) {}
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfMatrix* StartGradientMatrix = nullptr;
  SwfMatrix* EndGradientMatrix = nullptr;
  MorphGradRecList* Gradient = nullptr;
};

class MFSBitmap final : public MorphFillStyle {
 public:
  MFSBitmap() : MorphFillStyle(0x40) {}
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  ChrRef Bitmap;
  lf::Dict* Dict = nullptr;
  SwfMatrix* StartBitmapMatrix = nullptr;
  SwfMatrix* EndBitmapMatrix = nullptr;
};

class MorphFillStyleList final : public ObjList {
 public:
  void Init() override;
  MorphFillStyle* Style(int32_t no) const { return Get<MorphFillStyle>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);
};

}  // namespace lf
