// Loading and saving movies for the subcommands.
#include "cli/MovieIo.h"

#include <cstdio>
#include <iostream>

#include "editing/MovieCensus.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"

namespace lf::cli {

bool Load(Flash& flash, const std::string& file) {
  const std::string reason = TryLoad(flash, file);
  if (reason.empty()) return true;
  std::cerr << "linkforge: " << file << ": " << reason << '\n';
  return false;
}

uint8_t Version(const Flash& flash) { return flash.Dict->Header->Version; }

}  // namespace lf::cli
