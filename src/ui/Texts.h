// The window's temporary files in the program's folder (its texts are in foundation/Texts.h).
#pragma once

namespace lf::text {

inline constexpr const char* kPreviewFile = "lkf20tmp.lkf";
inline constexpr const char* kBlankFile = "lkf20clr.lkf";

}  // namespace lf::text
