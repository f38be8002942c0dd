// Loading and saving movies for the subcommands.
#include "cli/MovieIo.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/Session.h"
#include "editing/LogText.h"
#include "editing/MovieCensus.h"
#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"

namespace lf::cli {

namespace fs = std::filesystem;

SwfMovie& MovieForTheRun() {
  // Never destroyed, and reachable from here to the end, so that leak checkers see no leak.
  static auto* movies = new std::vector<SwfMovie*>;
  movies->push_back(MakeOwned<SwfMovie>().release());
  return *movies->back();
}

bool Load(SwfMovie& flash, const std::string& file, const Session& session) {
  const std::string reason = TryLoad(flash, file, session.Reading());
  if (reason.empty()) return true;
  // The log the session prints holds the reason as a rule; said here only when it does not.
  if (!LogTells(reason)) std::cerr << "linkforge: " << file << ": " << PlainLogText(reason) << '\n';
  return false;
}

bool LogTells(const std::string& problem) {
  for (int32_t i = 1; i <= ErrorCount(); ++i) {
    const LogEntry& entry = ErrorEntry(i);
    if (entry.kind == LogKind::Error && problem.find(LoggedText(entry.line)) != std::string::npos) return true;
  }
  return false;
}

uint8_t Version(const SwfMovie& flash) { return flash.Dict->Header.Version; }

std::string ToStandardOutput(const std::function<std::string(const std::string& file)>& write) {
  // Written and checked in a temporary file first, so that a movie that would not read back
  // never reaches the pipe.
  std::string problem;
  const std::string name = MakeTemporaryFile("linkforge", problem);
  if (name.empty()) return "standard output: " + problem;
  problem = write(name);
  if (problem.empty()) {
    std::ifstream in(name, std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    if (!std::cout) problem = "standard output: the movie could not be written whole";
  }
  std::remove(name.c_str());
  return problem;
}

std::string SaveOut(SwfMovie& flash, const std::string& out) {
  if (out != "-") return SaveChecked(flash, out, true, AfterSave::EmptyMovie);
  return ToStandardOutput([&flash](const std::string& file) { return SaveChecked(flash, file, false, AfterSave::EmptyMovie); });
}

int SaveOrFail(SwfMovie& flash, const std::string& out) {
  const std::string problem = SaveOut(flash, out);
  return problem.empty() ? kOk : FailedUnlessLogged(problem);
}

// Both branches give kFailed; they differ in whether a message is printed now or left to the
// session's log.
int FailedUnlessLogged(const std::string& problem) { return LogTells(problem) ? kFailed : Failed(PlainMessage(problem)); }

}  // namespace lf::cli
