/*
 * Expands the paths given into a list of movies and runs scan or replace jobs over files through
 * RunRequests, turning each worker answer into a result for the caller. Both runs work by index:
 * one callback encodes the request for file i, another decodes its answer, and a third tells the
 * run when to stop. A file without a usable answer still yields a result that names it and says
 * why. With a database, each result is recorded before it is handed on, and the first recording
 * error ends the run and becomes its return value.
 */
#include "collection/CollectionScan.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "foundation/StatusManager.h"
#include "foundation/TextFormat.h"

namespace lf::collection {

namespace fs = std::filesystem;

std::vector<MovieFile> MovieFiles(const std::vector<std::string>& paths) {
  std::vector<MovieFile> files;
  for (const std::string& path : paths) {
    std::error_code ec;
    // A path that does not exist or cannot be examined is not a directory either, so it stays in
    // the list as a file and its failure shows up when it is read.
    if (!fs::is_directory(path, ec)) {
      files.push_back({path, fs::path(path).filename().string()});
      continue;
    }
    std::vector<MovieFile> found;
    for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || LowerAscii(it->path().extension().string()) != ".swf") continue;
      found.push_back({it->path().string(), it->path().lexically_relative(path).string()});
    }
    // Directory iteration has no set order, so each folder's finds are sorted before they are
    // appended. The arguments keep their own order, and a file reached through two of them is
    // listed twice.
    std::sort(found.begin(), found.end(), [](const MovieFile& a, const MovieFile& b) { return a.path < b.path; });
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::vector<std::string> PathsOf(const std::vector<MovieFile>& files) {
  std::vector<std::string> paths;
  for (const MovieFile& f : files) paths.push_back(f.path);
  return paths;
}

void ShowFileProgress(Txt work, size_t index, size_t count, const std::string& file, int64_t rows) {
  StartBusy(std::string(Text(work)) + " " + std::to_string(index + 1) + "/" + std::to_string(count) + " " + file + ", " +
            std::to_string(rows) + " " + Text(Txt::ProgressRows));
  // index counts from 0: index 1 of 8 shows "2/8" and 25 percent, and the last file reaches 100.
  // count must not be 0.
  SetProgress(static_cast<int>((index + 1) * 100 / count));
  EndBusy();
}

std::vector<std::string> WorkerCommand(const std::string& program, const std::string& language, const std::string& job,
                                       const std::vector<std::string>& jobOptions) {
  std::vector<std::string> command{program, "--lang", language, "worker", job};
  command.insert(command.end(), jobOptions.begin(), jobOptions.end());
  return command;
}

std::string ScanCollection(const std::vector<std::string>& files, const WorkerSettings& workers, CollectionDb* db,
                           const std::function<void(size_t, FileScan&&)>& scanned, const std::function<bool()>& cancelled,
                           const std::function<void(size_t, int)>& started) {
  std::string problem;
  std::map<size_t, std::string> knownFailures;
  const std::string run = RunRequests(workers, files.size(), [&](size_t i) {
    std::string known;
    if (db) {
      // A file of another size is read again; one of the same size is hashed first, so that a
      // file only touched is not.
      FileFacts now;
      const auto before = db->Known(files[i]);
      if (before && ReadFacts(files[i], now, false).empty() && now.size == before->facts.size) {
        known = before->facts.sha256;
        // An Unchanged answer says nothing of an earlier failure, so the known reason is kept
        // under the file's index until its answer arrives.
        if (!before->failure.empty()) knownFailures[i] = before->failure;
      }
    }
    // An empty known hash makes ScanFile read the movie whatever its bytes are. Without a database
    // no hash is asked for.
    return ScanRequest(files[i], known, db != nullptr);
  }, [&](size_t i, WorkerAnswer&& answer) {
    // After a recording error, answers that still arrive are dropped, neither recorded nor passed
    // on.
    if (!problem.empty()) return;
    FileScan scan;
    if (answer.kind != WorkerAnswer::Kind::Done || !DecodeScan(answer.record, scan)) {
      // A failed decode may have filled some fields already, so the result starts afresh and takes
      // its path from the request's index.
      scan = FileScan{};
      scan.path = files[i];
      // The facts come from this process and without a hash. If the file cannot be examined they
      // keep their zero defaults.
      ReadFacts(files[i], scan.facts, false);
      scan.outcome = answer.kind == WorkerAnswer::Kind::TimedOut ? Outcome::TimedOut : Outcome::Crashed;
      scan.message = answer.kind == WorkerAnswer::Kind::Done ? "the worker's answer could not be read" : answer.why;
    }
    // A worker that ran out of memory answers without having read the file's name.
    if (scan.path.empty()) scan.path = files[i];
    if (scan.outcome == Outcome::Unchanged) {
      const auto failure = knownFailures.find(i);
      if (failure != knownFailures.end()) scan.message = std::move(failure->second);
    }
    knownFailures.erase(i);
    // The database must see the scan first, since the next line moves it away.
    if (db) problem = db->Record(scan);
    if (problem.empty()) scanned(i, std::move(scan));
  }, [&] { return !problem.empty() || (cancelled && cancelled()); }, started);
  // A recording error is what stopped the run, so it goes before whatever RunRequests returned.
  return problem.empty() ? run : problem;
}

// targets runs parallel to files: targets[i] is where files[i] goes, so it needs at least as many
// entries.
std::string ReplaceInCollection(const std::vector<std::string>& files, const std::vector<ReplaceTarget>& targets,
                                const WorkerSettings& workers, CollectionDb* db,
                                const std::function<void(size_t, FileReplace&&)>& replaced,
                                const std::function<bool()>& cancelled) {
  std::string problem;
  const std::string run = RunRequests(workers, files.size(), [&](size_t i) { return ReplaceRequest(files[i], targets[i]); },
      [&](size_t i, WorkerAnswer&& answer) {
        if (!problem.empty()) return;
        FileReplace result;
        if (answer.kind != WorkerAnswer::Kind::Done || !DecodeReplace(answer.record, result)) {
          // A partly decoded result is cleared here too, so that no half-read changes reach the
          // database or the caller.
          result = FileReplace{};
          result.path = files[i];
          result.target = targets[i].path;
          result.outcome = answer.kind == WorkerAnswer::Kind::TimedOut ? Outcome::TimedOut : Outcome::Crashed;
          result.message = answer.kind == WorkerAnswer::Kind::Done ? "the worker's answer could not be read" : answer.why;
        }
        if (db) problem = db->RecordChanges(result);
        if (problem.empty()) replaced(i, std::move(result));
      }, [&] { return !problem.empty() || (cancelled && cancelled()); });
  return problem.empty() ? run : problem;
}

}  // namespace lf::collection
