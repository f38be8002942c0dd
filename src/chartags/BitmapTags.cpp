// Bitmap tags.
#include "chartags/BitmapTags.h"

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Gives the bitmap tags their IDs and bounds. The JPEG kinds just clear the rectangle, while the
// lossless kinds share one GetBounds that works out the size from the raw body. DefineBits also
// writes the movie's JPEG tables ahead of itself, as its image data can't be decoded without them.
DefineBitsTag::DefineBitsTag() {
  TagID = TagID_DefineBits;
}

void DefineBitsTag::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportSpecialTagTo(TagID_JpegTables, s, true);
}

void DefineBitsTag::GetBounds(SwfRect& rect) { rect.Clear(); }

DefineBitsJpeg2Tag::DefineBitsJpeg2Tag() {
  TagID = TagID_DefineBitsJpeg2;
}

void DefineBitsJpeg2Tag::GetBounds(SwfRect& rect) { rect.Clear(); }

DefineBitsJpeg3Tag::DefineBitsJpeg3Tag() {
  TagID = TagID_DefineBitsJpeg3;
}

void DefineBitsJpeg3Tag::GetBounds(SwfRect& rect) { rect.Clear(); }

DefineBitsLosslessTag::DefineBitsLosslessTag() {
  TagID = TagID_DefineBitsLossless;
}

void DefineBitsLosslessTag::GetBounds(SwfRect& rect) {
  // The width and height follow the format byte.
  if (Body()->Size() < 5) return rect.SetMinimal();
  const uint8_t* d = Body()->Data();
  // Both are little-endian words in pixels, and bounds are in twips, 20 to a pixel: bytes 0x2C
  // 0x01 give 300, so 6000.
  const int32_t width = d[1] | (d[2] << 8);
  const int32_t height = d[3] | (d[4] << 8);
  rect.Set(0, width * 20, 0, height * 20);
}

DefineBitsLossless2Tag::DefineBitsLossless2Tag() {
  TagID = TagID_DefineBitsLossless2;
}

JpegTablesTag::JpegTablesTag() {
  TagID = TagID_JpegTables;
}

}  // namespace lf
