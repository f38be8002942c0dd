// Loading and saving movies for the subcommands, with the messages a person reads.
#pragma once

#include <string>

#include "foundation/BaseObj.h"
#include "movie/Flash.h"

namespace lf::cli {

// A movie freed when the command ends.
struct MovieHandle {
  Flash* flash = NewObj<Flash>(nullptr);
  MovieHandle() = default;
  ~MovieHandle() { FreeObj(flash, nullptr); }
  MovieHandle(const MovieHandle&) = delete;
  MovieHandle& operator=(const MovieHandle&) = delete;
  Flash* operator->() const { return flash; }
  Flash& operator*() const { return *flash; }
};

// Loads a movie; false, with the file and the reason on standard error, when it could not be
// read whole.
bool Load(Flash& flash, const std::string& file);
// The reason a load failed, or "" when it succeeded.
std::string TryLoad(Flash& flash, const std::string& file);

// Saves the movie to out, then reads the file back and compares what it holds with what the
// movie writes. Returns "" when all is well, otherwise the message for standard error. With
// keepOnLoss false a file that lost anything is removed again.
std::string SaveChecked(Flash& flash, const std::string& out, bool keepOnLoss);

// The SWF version of a loaded movie.
uint8_t Version(const Flash& flash);

}  // namespace lf::cli
