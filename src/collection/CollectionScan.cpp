#include "collection/CollectionScan.h"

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
  const std::string run = RunRequests(workers, files.size(), [&](size_t i) {
    std::string known;
    if (db) {
      // Only a file of the same size and time is hashed to be sure; any other is read again.
      FileFacts now;
      const auto before = db->Known(files[i]);
      if (before && ReadFacts(files[i], now, false).empty() && now.size == before->size && now.modified == before->modified)
        known = before->sha256;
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
