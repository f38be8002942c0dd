// The tag factory: one table from code to kind.
#include "movie/NewTag.h"

#include <string>

#include "actions/ActionTags.h"
#include "chartags/AssetTags.h"
#include "foundation/ErrorManager.h"
#include "movie/ControlTags.h"
#include "movie/GenericChrTag.h"
#include "movie/TagIDs.h"

namespace lf {

namespace {

// Chooses the class that reads and writes a tag from the tag's code: the code gives a kind, and
// NewTag creates an object of the class for that kind under the given parent. Several codes can
// share a kind, which is how raw tags get by with two generic classes.
enum class Kind {
  Raw,
  Unknown,
  RawChr,
  SetBkgColor,
  Protect,
  FrameLabel,
  EnableDebugger,
  ExportAssets,
  ImportAssets,
  DoActionTag,
};

constexpr Kind kKinds[] = {
#define TAG(code, ident, name, kind) Kind::kind,
#include "movie/TagTable.def"
#undef TAG
};
static_assert(std::size(kKinds) == MaxTableTagID + 1);

}  // namespace

Tag* NewTag(uint16_t code, BaseObj* parent) {
  // Codes past the last row must not index the array: 93 still reads an entry, 94 becomes Unknown.
  const Kind kind = code <= MaxTableTagID ? kKinds[code] : Kind::Unknown;
  Tag* tag = nullptr;
  switch (kind) {
    case Kind::Raw:
      tag = NewObj<GenericTag>(parent);
      tag->TagID = code;
      break;
    case Kind::Unknown:
      Warning("NewTag:Unknown TagID " + std::to_string(code));
      // Its TagID is not set here; ImportFrom takes it from the record header.
      tag = NewObj<GenericTag>(parent);
      break;
    case Kind::RawChr:
      tag = NewObj<GenericChrTag>(parent);
      tag->TagID = code;
      break;
    case Kind::SetBkgColor: tag = NewObj<SetBkgColorTag>(parent); break;
    case Kind::Protect: tag = NewObj<ProtectTag>(parent); break;
    case Kind::FrameLabel: tag = NewObj<FrameLabelTag>(parent); break;
    case Kind::EnableDebugger: tag = NewObj<EnableDebuggerTag>(parent); break;
    case Kind::ExportAssets: tag = NewObj<ExportAssetsTag>(parent); break;
    case Kind::ImportAssets: tag = NewObj<ImportAssetsTag>(parent); break;
    case Kind::DoActionTag: tag = NewObj<DoActionTag>(parent); break;
  }
  return tag;
}

}  // namespace lf
