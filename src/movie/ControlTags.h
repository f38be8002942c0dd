// The control tags: background colour, frame label, protection, debugger permission.
#pragma once

#include <string>

#include "movie/GenericTag.h"
#include "swfstream/SwfColor.h"

namespace lf {


class SetBkgColorTag final : public Tag {
 public:
  void Init() override;
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  SwfColor Color;
};

class FrameLabelTag final : public Tag {
 public:
  void Init() override;
  void Clear() override { Label.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  std::string Label;  // the file's bytes
};

class ProtectTag final : public GenericTag {
 public:
  void Init() override;
};

class EnableDebuggerTag final : public GenericTag {
 public:
  void Init() override;
};

}  // namespace lf
