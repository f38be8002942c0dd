// The DoAction and DoInitAction tags.
#include "actions/ActionTags.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "actions/ActScript.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"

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

void DoActionTag::Init() {
  Tag::Init();
  TagID = TagID_DoAction;
}

void DoActionTag::Clear() {
  Tag::Clear();
  script_.reset();
  bytes_ = {};
}

ActScript* DoActionTag::Script() {
  if (script_) return script_.get();
  if (HoldsBytes()) {
    script_ = ReadScriptCopy();
    bytes_ = {};
  } else {
    script_ = MakeChild<ActScript>(this);
  }
  return script_.get();
}

Child<ActScript> DoActionTag::ReadScriptCopy() const {
  Child<ActScript> script = MakeChild<ActScript>(const_cast<DoActionTag*>(this));
  if (!HoldsBytes()) return script;
  detail::ViewStream view;
  // A copy goes when the actions are made: what they read must not be a view of it.
  view.s->View(bytes_.data, bytes_.size, !bytes_.copy);
  script->ImportFrom(*view.s);
  return script;
}

void DoActionTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  bytes_ = {};
  const int32_t start = stream.Pos();
  const uint64_t serial = DiagnosticSerial();
  // What a script that fails to read holds stays in the model.
  script_ = MakeChild<ActScript>(this);
  script_->ImportBoundedFrom(stream, length);
  const int32_t used = stream.Pos() - start;
  // A script that met damage, or that the model would write otherwise, keeps its actions as
  // read: the bytes would not say what the model holds.
  if (DiagnosticSerial() != serial) return;
  if (!WritesBack(*script_, stream.Data() + (start - 1), used)) {
    // Writing set each action's length to what it writes: the model holds the script as read.
    stream.SetPos(start);
    script_->ImportBoundedFrom(stream, length);
    return;
  }
  script_.reset();
  const uint8_t* read = stream.Data() + (start - 1);
  if (stream.Kept()) {
    bytes_.data = read;
  } else {
    bytes_.copy = std::make_unique<uint8_t[]>(static_cast<size_t>(used));
    std::copy(read, read + used, bytes_.copy.get());
    bytes_.data = bytes_.copy.get();
  }
  bytes_.size = used;
}

void DoActionTag::ExportBodyTo(SwfStream& stream) {
  if (HoldsBytes() && !ExportActionsAsStop) {
    stream.WriteBytes(bytes_.data, bytes_.size);
    return;
  }
  Script()->ExportTo(stream);
}

void DoInitActionTag::Init() {
  DoActionTag::Init();
  TagID = TagID_DoInitAction;
}

void DoInitActionTag::Clear() {
  DoActionTag::Clear();
  Sprite.Clear();
}

void DoInitActionTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  Sprite.ReadFrom(stream, Dict);
  DoActionTag::ImportBodyFrom(stream, length - 2);
}

void DoInitActionTag::ExportBodyTo(SwfStream& stream) {
  Sprite.WriteTo(stream, Dict, "DoInitActionTag.ExportBodyTo:recovering SpriteID");
  DoActionTag::ExportBodyTo(stream);
}

void DoInitActionTag::ExportPreTagsTo(SwfStream& stream) {
  if (Dict) Dict->ExportVirtualTagTo(Sprite.Key, stream);
}

}  // namespace lf
