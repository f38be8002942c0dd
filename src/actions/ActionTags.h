// DoAction: a frame's action script; DoInitAction: the script that sets up a sprite, run once
// before the sprite is first used.
#pragma once

#include "actions/ActScript.h"
#include "actions/HeldScript.h"
#include "movie/ChrRef.h"
#include "movie/Tag.h"
#include "swfstream/SwfStream.h"

namespace lf {


class DoActionTag : public Tag {
 public:
  void Clear() override;
  DoActionTag();
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  // The script's actions, made on the first ask: until then a script read whole is held as its
  // bytes (see HeldScript).
  ActScript* Script() { return script_.Actions(); }
  HeldScript& Held() { return script_; }

 private:
  HeldScript script_;
};

class DoInitActionTag final : public DoActionTag {
 public:
  DoInitActionTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  ChrRef Sprite;
};

}  // namespace lf
