// DoAction: a frame's action script; DoInitAction: the script that sets up a sprite, run once
// before the sprite is first used.
#pragma once

#include <cstdint>
#include <memory>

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
  // Whether the script is held as its bytes: no action has been made of them yet.
  bool HoldsBytes() const { return bytes_.size >= 0; }
  // A script of its own read from those bytes (empty when there are none), for a reader that
  // only looks: the movie's script stays as bytes. Its parent is this tag.
  Child<ActScript> ReadScriptCopy() const;

 private:
  Child<ActScript> script_;
  // A view of the loaded file, or a copy when what was read is not kept (see BitStream::Kept).
  struct HeldBytes {
    const uint8_t* data = nullptr;
    int32_t size = -1;  // -1: none held
    std::unique_ptr<uint8_t[]> copy;
  } bytes_;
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
