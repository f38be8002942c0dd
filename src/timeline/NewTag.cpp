// The tag factory, built from the tag table.
#include "timeline/NewTag.h"

#include <string>

#include "actions/ActionTags.h"
#include "chartags/AssetTags.h"
#include "chartags/BitmapTags.h"
#include "chartags/FontTags.h"
#include "chartags/MorphTags.h"
#include "chartags/ShapeTags.h"
#include "chartags/SoundTags.h"
#include "chartags/TextTags.h"
#include "chartags/ButtonCXFormTag.h"
#include "chartags/ButtonSoundTag.h"
#include "chartags/ButtonTags.h"
#include "foundation/ErrorManager.h"
#include "movie/ControlTags.h"
#include "timeline/DisplayTags.h"
#include "movie/GenericChrTag.h"
#include "timeline/SpriteTags.h"
#include "movie/TagIDs.h"

namespace lf {

namespace {

// The table's placeholders for tags that are kept as bytes.
struct Raw;
struct RawChr;
struct Unknown;

// A class may model several codes (PlaceObject2 and PlaceObject3, say); the tag carries the one read.
template <class Kind>
Owned<Tag> Make(uint16_t code, BaseObj* parent) {
  Owned<Tag> tag = MakeChild<Kind>(parent);
  tag->TagID = code;
  return tag;
}

template <>
Owned<Tag> Make<RawChr>(uint16_t code, BaseObj* parent) {
  return Make<GenericChrTag>(code, parent);
}

template <>
Owned<Tag> Make<Raw>(uint16_t code, BaseObj* parent) {
  return Make<GenericTag>(code, parent);
}

template <>
Owned<Tag> Make<Unknown>(uint16_t code, BaseObj* parent) {
  WarningOnce("NewTag:Unknown TagID " + std::to_string(code));
  return MakeChild<GenericTag>(parent);  // its TagID comes from the header it reads
}

}  // namespace

Owned<Tag> NewTag(uint16_t code, BaseObj* parent) {
  switch (code) {
#define TAG(code, ident, name, kind, chrKind) \
  case code:                                  \
    return Make<kind>(code, parent);
#include "movie/TagTable.def"
#undef TAG
    default:
      return Make<Unknown>(code, parent);
  }
}

}  // namespace lf
