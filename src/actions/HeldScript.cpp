// Scripts held as their bytes.
#include "actions/HeldScript.h"

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

void HeldScript::Clear() {
  script_.reset();
  bytes_.Clear();
}

ActScript* HeldScript::Actions() {
  if (script_) return script_.get();
  // The copy of held bytes becomes the script, and the bytes go.
  Owned<ActScript> script = ReadCopy();
  Clear();
  script_ = std::move(script);
  return script_.get();
}

Owned<ActScript> HeldScript::ReadCopy() const {
  Owned<ActScript> script = MakeOwned<ActScript>();
  if (!HoldsBytes()) return script;
  detail::ViewStream view;
  bytes_.ViewIn(*view.s);
  script->ImportFrom(*view.s);
  return script;
}

void HeldScript::ImportFrom(SwfStream& stream, int32_t length) {
  Clear();
  const int32_t start = stream.Pos();
  const bool aligned = stream.BitMask() == 128;
  const ProblemWatch problems;
  auto read = [&] {
    if (length < 0)
      script_->ImportFrom(stream);
    else
      script_->ImportBoundedFrom(stream, length);
  };
  // What a script that fails to read holds stays in the model.
  script_ = MakeOwned<ActScript>();
  read();
  const int32_t used = stream.Pos() - start;
  // A script that met damage, or that the model would write otherwise, keeps its actions as
  // read: the bytes would not say what the model holds.
  if (problems.Met() || !aligned) return;
  // Each action is written as it stands: when every one comes out as read, the offsets are those
  // read, so the links (all found at exact offsets) give back the distances read.
  ActScript& script = *script_;
  const bool held = bytes_.HoldIfWritten(stream, start, used, [&script, used](SwfStream& out) {
    for (int32_t i = 1; i <= script.Count(); ++i) {
      script.ActAt(i)->ExportTo(out);
      if (out.Size() > used) return false;
    }
    return true;
  });
  if (held) {
    script_.reset();
    return;
  }
  // Writing set each action's length to what it writes: the model holds the script as read.
  stream.SetPos(start);
  read();
}

void HeldScript::ExportTo(SwfStream& stream) {
  // A preview's stand-alone movie makes no actions of the movie's held bytes.
  if (StripActions::Active()) return ExportStopScript(stream);
  if (HoldsBytes()) return bytes_.WriteTo(stream);
  Actions()->ExportTo(stream);
}

}  // namespace lf
