// DefineButtonCxform: the colour transform of a DefineButton, a special tag of its button.
#pragma once

#include "movie/ChrRef.h"
#include "movie/Tag.h"
#include "swfstream/CXForm.h"

namespace lf {


class DefineButtonCXFormTag final : public Tag {
 public:
  DefineButtonCXFormTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  int32_t ButtonID = -1;  // as read; the button's key is RelKey
  CXForm ButtonColorTransform{false};
};

}  // namespace lf
