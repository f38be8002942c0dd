// DoAction: a frame's action script; DoInitAction: the script that sets up a sprite, run once
// before the sprite is first used.
#pragma once

#include "actions/ActScript.h"
#include "movie/ChrRef.h"
#include "movie/Tag.h"

namespace lf {


class DoActionTag : public Tag {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  Child<ActScript> Script;
};

class DoInitActionTag final : public DoActionTag {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  ChrRef Sprite;
};

}  // namespace lf
