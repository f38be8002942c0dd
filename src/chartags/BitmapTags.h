// Bitmaps: characters kept as their ID and raw data; JPEG tables shared by DefineBits.
#pragma once

#include "movie/GenericChrTag.h"

namespace lf {

// DefineBits (needs the movie's JPEG tables), DefineBitsJPEG2 and 3: the stage as bounds.
class DefineBitsTag final : public GenericChrTag {
 public:
  DefineBitsTag();
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;
};

class DefineBitsJpeg2Tag final : public GenericChrTag {
 public:
  DefineBitsJpeg2Tag();
  void GetBounds(SwfRect& rect) override;
};

class DefineBitsJpeg3Tag final : public GenericChrTag {
 public:
  DefineBitsJpeg3Tag();
  void GetBounds(SwfRect& rect) override;
};

// DefineBitsLossless and 2: bounds from the bitmap's width and height.
class DefineBitsLosslessTag : public GenericChrTag {
 public:
  DefineBitsLosslessTag();
  void GetBounds(SwfRect& rect) override;
};

class DefineBitsLossless2Tag final : public DefineBitsLosslessTag {
 public:
  DefineBitsLossless2Tag();
};

class JpegTablesTag final : public GenericTag {
 public:
  JpegTablesTag();
};

}  // namespace lf
