// DoAction: a frame's action script; DoInitAction: the script that sets up a sprite, run once
// before the sprite is first used.
#pragma once

#include "actions/ActScript.h"
#include "movie/ChrRef.h"
#include "movie/Tag.h"
#include "swfstream/SwfStream.h"

namespace lf {


class DoActionTag : public Tag {
 public:
  void Clear() override;
  void Init() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  // The script's actions. A script read whole, that the model would write back byte for byte, is
  // kept as its bytes (a view of the file) until this is first asked for: most scripts of a
  // movie are only written back, and their actions take many times the bytes' memory.
  ActScript* Script();
  // The script's bytes while no action has been made of them, else null.
  const SwfStream* ScriptBytes() const { return bytes_.get(); }
  // A script of its own read from those bytes (empty when there are none), for a reader that
  // only looks: the movie's script stays as bytes. Its parent is this tag.
  Child<ActScript> ReadScriptCopy() const;

 private:
  Child<ActScript> script_;
  Child<SwfStream> bytes_;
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
