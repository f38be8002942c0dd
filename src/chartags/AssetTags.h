// ExportAssets, ImportAssets and ImportAssets2: names that share characters between movies, one asset a tag.
#pragma once

#include <string>

#include "movie/Tag.h"

namespace lf {

// Whether the writes made on this thread while it exists wrote an ImportAssets tag: a player
// shown such a movie fetches the imported one, so the window makes its player anew after it.
// Nested ones each see what was written inside them.
class ImportWrites {
 public:
  ImportWrites();
  ~ImportWrites();
  ImportWrites(const ImportWrites&) = delete;
  ImportWrites& operator=(const ImportWrites&) = delete;
  bool Seen() const { return seen_; }
  // Called by the write of an ImportAssets body.
  static void Note();

 private:
  ImportWrites* outer_;
  bool seen_ = false;
};

class ExportAssetsTag final : public Tag {
 public:
  ExportAssetsTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  uint16_t AssetCount = 0;
  int32_t Tag1 = -1;  // the exported character's ID as read; its key is RelKey
  std::string Name = "?";
};

class ImportAssetsTag final : public Tag {
 public:
  ImportAssetsTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  std::string URL = "?";
  // ImportAssets2 only: the two bytes after the URL (1 and 0 in every movie seen).
  uint8_t Reserved1 = 1, Reserved2 = 0;
  uint16_t AssetCount = 0;
  std::string Name = "?";
};

}  // namespace lf
