#include "collection/CollectionScan.h"

#include <map>

namespace lf::collection {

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
        if (!before->failure.empty()) knownFailures[i] = before->failure;
      }
    }
    return ScanRequest(files[i], known);
  }, [&](size_t i, WorkerAnswer&& answer) {
    if (!problem.empty()) return;
    FileScan scan;
    if (answer.kind != WorkerAnswer::Kind::Done || !DecodeScan(answer.record, scan)) {
      scan = FileScan{};
      scan.path = files[i];
      ReadFacts(files[i], scan.facts, false);
      scan.outcome = answer.kind == WorkerAnswer::Kind::TimedOut ? Outcome::TimedOut : Outcome::Crashed;
      scan.message = answer.kind == WorkerAnswer::Kind::Done ? "the worker's answer could not be read" : answer.why;
    }
    if (scan.outcome == Outcome::Unchanged) {
      const auto failure = knownFailures.find(i);
      if (failure != knownFailures.end()) scan.message = std::move(failure->second);
    }
    knownFailures.erase(i);
    if (db) problem = db->Record(scan);
    if (problem.empty()) scanned(i, std::move(scan));
  }, [&] { return !problem.empty() || (cancelled && cancelled()); }, started);
  return problem.empty() ? run : problem;
}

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
