// Scripts held as their bytes.
#include "actions/HeldScript.h"

#include <algorithm>
#include <cstring>

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {

// Whether the model writes `script`, just read without a diagnostic, as exactly `size` bytes at
// `data`. Each action is written as it stands: when every one comes out as read, the offsets are
// those read, so the links (all found at exact offsets) give back the distances read.
bool WritesBack(ActScript& script, const uint8_t* data, int32_t size) {
  MutedDiagnostics muted;
  try {
    Owned<SwfStream> encoded = MakeOwned<SwfStream>();
    encoded->SetCapacity(size);
    for (int32_t i = 1; i <= script.Count(); ++i) {
      script.ActAt(i)->ExportTo(*encoded);
      if (encoded->Size() > size) return false;
    }
    return encoded->Size() == size && (size == 0 || std::memcmp(encoded->Data(), data, static_cast<size_t>(size)) == 0);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void HeldScript::Clear() {
  script_.reset();
  if (copied_) delete[] data_;
  data_ = nullptr;
  size_ = -1;
  copied_ = false;
}

ActScript* HeldScript::Actions() {
  if (script_) return script_.get();
  // The copy of held bytes becomes the script, and the bytes go.
  Child<ActScript> script = ReadCopy();
  Clear();
  script_ = std::move(script);
  return script_.get();
}

Child<ActScript> HeldScript::ReadCopy() const {
  Child<ActScript> script = MakeChild<ActScript>(owner_);
  if (!HoldsBytes()) return script;
  detail::ViewStream view;
  // A copy goes when the actions are made: what they read must not be a view of it.
  view.s->View(data_, size_, !copied_);
  script->ImportFrom(*view.s);
  return script;
}

void HeldScript::ImportFrom(SwfStream& stream, int32_t length) {
  Clear();
  const int32_t start = stream.Pos();
  const bool aligned = stream.BitMask() == 128;
  const uint64_t serial = DiagnosticSerial();
  auto read = [&] {
    if (length < 0)
      script_->ImportFrom(stream);
    else
      script_->ImportBoundedFrom(stream, length);
  };
  // What a script that fails to read holds stays in the model.
  script_ = MakeChild<ActScript>(owner_);
  read();
  const int32_t used = stream.Pos() - start;
  // A script that met damage, or that the model would write otherwise, keeps its actions as
  // read: the bytes would not say what the model holds.
  if (DiagnosticSerial() != serial || !aligned) return;
  const uint8_t* bytes = stream.Data() + (start - 1);
  if (!WritesBack(*script_, bytes, used)) {
    // Writing set each action's length to what it writes: the model holds the script as read.
    stream.SetPos(start);
    read();
    return;
  }
  script_.reset();
  if (stream.Kept()) {
    data_ = bytes;
  } else {
    auto* copy = new uint8_t[static_cast<size_t>(std::max(used, 1))];
    std::copy(bytes, bytes + used, copy);
    data_ = copy;
    copied_ = true;
  }
  size_ = used;
}

void HeldScript::ExportTo(SwfStream& stream) {
  // A preview's stand-alone movie makes no actions of the movie's held bytes.
  if (ExportActionsAsStop) return ExportStopScript(stream);
  if (HoldsBytes()) return stream.WriteBytes(data_, size_);
  Actions()->ExportTo(stream);
}

}  // namespace lf
