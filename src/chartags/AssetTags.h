// ExportAssets, ImportAssets and ImportAssets2: names that share characters between movies, one asset a tag.
#pragma once

#include <string>

#include "movie/Tag.h"

namespace lf {

// Set by every write of an ImportAssets body; the window clears it before its next preview.
extern bool ImportsWritten;

class ExportAssetsTag final : public Tag {
 public:
  void Init() override;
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
  void Init() override;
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
