// The page's files, embedded into the program when it is built.
#pragma once

#include <cstddef>
#include <string_view>

namespace lf::server {

struct WebAsset {
  std::string_view Path;  // "/index.html"
  std::string_view Type;
  std::string_view Body;
};

// The asset at a path, or null.
const WebAsset* FindWebAsset(std::string_view path);

}  // namespace lf::server
