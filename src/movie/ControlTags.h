// The control tags: background colour, frame label, protection, debugger permission.
#pragma once

#include <string>

#include "movie/GenericTag.h"
#include "swfstream/SwfColor.h"

namespace lf {


// Two of these tags decode their body into a field, which ImportBodyFrom fills and ExportBodyTo
// writes back, so an edit to the field reaches the output. The other two add only a TagID and
// inherit all body handling from GenericTag.
class SetBkgColorTag final : public Tag {
 public:
  SetBkgColorTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfColor Color;
};

class FrameLabelTag final : public Tag {
 public:
  FrameLabelTag();
  void Clear() override { Label.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  std::string Label;  // the file's bytes
};

class ProtectTag final : public GenericTag {
 public:
  ProtectTag();
};

class EnableDebuggerTag final : public GenericTag {
 public:
  EnableDebuggerTag();
};

}  // namespace lf
