// Loading and saving movies for the subcommands, with the messages a person reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/BaseObj.h"
#include "foundation/ObjList.h"
#include "timeline/SwfMovie.h"

namespace lf::cli {

// A movie that lives until the program exits, which releases it in one step: freeing a large
// movie object by object would take a quarter of a command's time. For commands that read one
// movie (or two); a command over many files frees each one as it goes.
SwfMovie& MovieForTheRun();

class Session;

// Loads a movie as the session reads movies; false, with the file and the reason on standard
// error, when it could not be read whole.
bool Load(SwfMovie& flash, const std::string& file, const Session& session);
// The SWF version of a loaded movie.
uint8_t Version(const SwfMovie& flash);

// Saves and checks the movie; "-" writes it to standard output. A command saves last: once the
// file is written the movie is emptied, whatever the check then finds. "" when all is well,
// otherwise the message for a person.
std::string SaveOut(SwfMovie& flash, const std::string& out);
// SaveOut for a command's exit code: kOk, or kFailed with the message on standard error.
int SaveOrFail(SwfMovie& flash, const std::string& out);
// Whether an error of the log, which the session prints, tells the problem already.
bool LogTells(const std::string& problem);
// kFailed, with the problem on standard error in plain words unless the log tells it.
int FailedUnlessLogged(const std::string& problem);
// Runs write on a temporary file, then copies the file to standard output; "" or the problem
// (write's own, or the copy's).
std::string ToStandardOutput(const std::function<std::string(const std::string& file)>& write);

}  // namespace lf::cli
