// Loading and saving movies for the subcommands.
#include "cli/MovieIo.h"

#include <cstdio>
#include <iostream>

#include "editing/MovieCensus.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"

namespace lf::cli {

std::string TryLoad(Flash& flash, const std::string& file) {
  try {
    flash.LoadFromFile(file);
    return "";
  } catch (const MyException& e) {
    return e.what();
  }
}

bool Load(Flash& flash, const std::string& file) {
  const std::string reason = TryLoad(flash, file);
  if (reason.empty()) return true;
  std::cerr << "linkforge: " << file << ": " << reason << '\n';
  return false;
}

std::string SaveChecked(Flash& flash, const std::string& out, bool keepOnLoss) {
  try {
    const auto before = WrittenTagCensus(flash);
    flash.SaveToFile(out, true);
    MovieHandle back;
    const std::string reason = TryLoad(*back, out);
    if (!reason.empty()) {
      if (!keepOnLoss) std::remove(out.c_str());
      return out + ": the saved movie cannot be read back: " + reason;
    }
    const auto missing = MissingFrom(before, WrittenTagCensus(*back));
    if (missing.empty()) return "";
    std::string text = out + ": the saved movie lost " + std::to_string(missing.size()) + " tag(s):";
    for (const auto& m : missing) text += "\n  " + m;
    if (!keepOnLoss) std::remove(out.c_str());
    return text;
  } catch (const MyException& e) {
    return out + ": " + e.what();
  }
}

uint8_t Version(const Flash& flash) { return flash.Dict->Header->Version; }

}  // namespace lf::cli
