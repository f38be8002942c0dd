// A script kept as its bytes until its actions are asked for: most scripts of a movie are only
// written back, and their actions take many times the bytes' memory.
#pragma once

#include <cstdint>

#include "actions/ActScript.h"
#include "swfstream/HeldBytes.h"

namespace lf {

class SwfStream;

class HeldScript {
 public:
  HeldScript() = default;
  ~HeldScript() { Clear(); }
  HeldScript(const HeldScript&) = delete;
  HeldScript& operator=(const HeldScript&) = delete;
  HeldScript(HeldScript&&) noexcept = default;
  HeldScript& operator=(HeldScript&&) noexcept = default;

  // Reads the script at the stream's position: `length` bytes of it, or (length < 0) up to its
  // End action. A script read whole, that the model would write back byte for byte, is held as
  // its bytes: a view of the loaded file, or a copy when what is read is not kept (see
  // BitStream::Kept). Any other keeps its actions as read.
  void ImportFrom(SwfStream& stream, int32_t length = -1);
  void ExportTo(SwfStream& stream);
  void Clear();

  // The actions, made on the first ask (from the bytes, when they are held).
  ActScript* Actions();
  // Whether no action has been made of the bytes yet.
  bool HoldsBytes() const { return bytes_.Held(); }
  // Whether the actions are made (from bytes, or read so).
  bool HasActions() const { return script_ != nullptr; }
  // A script of its own read from the bytes (empty when none are held), for a reader that only
  // looks: this one stays as bytes.
  Owned<ActScript> ReadCopy() const;

 private:
  Owned<ActScript> script_;
  HeldBytes bytes_;
};

}  // namespace lf
