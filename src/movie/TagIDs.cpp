// Tag names.
#include "movie/TagIDs.h"

namespace lf {

namespace {
// Names tag codes and picks out those that belong in the dictionary's special list.
constexpr const char* kTagNames[] = {
#define TAG(code, ident, name, kind, chrKind) name,
#include "movie/TagTable.def"
#undef TAG
};
static_assert(std::size(kTagNames) == MaxTableTagID + 1);
}  // namespace

std::string TagName(uint16_t tagID) {
  // The last row is 93, so code 94 is named "Unknown94".
  if (tagID <= MaxTableTagID) return kTagNames[tagID];
  return "Unknown" + std::to_string(tagID);
}

// Lists tags about the whole movie (FileAttributes, Protect) as well as tags about one character
// (DefineButtonSound). A code not listed, known or not, gives false.
bool IsSpecialTagID(uint16_t tagID) {
  switch (tagID) {
    case TagID_JpegTables:
    case TagID_SetBkgColor:
    case TagID_DefineFontInfo:
    case TagID_DefineFontInfo2:
    case TagID_DefineFontAlignZones:
    case TagID_DefineFontName:
    case TagID_CSMTextSettings:
    case TagID_DefineScalingGrid:
    case TagID_FileAttributes:
    case TagID_Metadata:
    case TagID_DefineButtonSound:
    case TagID_DefineButtonCXForm:
    case TagID_Protect:
    case TagID_ExportAssets:
    case TagID_EnableDebugger:
      return true;
    default:
      return false;
  }
}

}  // namespace lf
