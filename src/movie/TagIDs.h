// Tag code constants (TagID_End, TagID_ShowFrame, …) and the table's names.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

enum TagIDs : uint16_t {
#define TAG(code, ident, name, kind, chrKind) TagID_##ident = code,
#include "movie/TagTable.def"
#undef TAG
};

inline constexpr uint16_t MaxTableTagID = 93;

// The table's name of a code; "Unknown" and the code for codes without a row.
std::string TagName(uint16_t tagID);

// Codes of the tags that go to the dictionary's special list.
bool IsSpecialTagID(uint16_t tagID);

}  // namespace lf
