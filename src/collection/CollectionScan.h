// A collection scanned and rewritten in worker processes, every file answered in the order given:
// what the command line and the window both run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collection/CollectionDb.h"
#include "collection/FileJobs.h"
#include "collection/Workers.h"
#include "foundation/Texts.h"

namespace lf::collection {

struct MovieFile {
  std::string path;      // as found
  std::string relative;  // below the folder it was found in; the file's name for a file given
};
// The files given, and every .swf (any case) under the folders given, each folder in order of
// the names; unreadable folders are skipped.
std::vector<MovieFile> MovieFiles(const std::vector<std::string>& paths);
std::vector<std::string> PathsOf(const std::vector<MovieFile>& files);

// The status line of work over many files: the file it is on, which of how many, and the rows so far.
void ShowFileProgress(Txt work, size_t index, size_t count, const std::string& file, int64_t rows);

// The arguments that make the program a worker for `job` ("scan" or "replace"), after its own
// global options and before the job's.
std::vector<std::string> WorkerCommand(const std::string& program, const std::string& language, const std::string& job,
                                       const std::vector<std::string>& jobOptions);

// Scans each file in the workers (the command says "scan"); with a database, a file whose size,
// time and hash it knows is not read again, and each scan is recorded before it is handed to
// `scanned`. "" or why the run stopped.
std::string ScanCollection(const std::vector<std::string>& files, const WorkerSettings& workers, CollectionDb* db,
                           const std::function<void(size_t index, FileScan&& scan)>& scanned,
                           const std::function<bool()>& cancelled = {},
                           const std::function<void(size_t index, int pid)>& started = {});

// Rewrites each file in the workers (the command says "replace" and how), each to its target.
std::string ReplaceInCollection(const std::vector<std::string>& files, const std::vector<ReplaceTarget>& targets,
                                const WorkerSettings& workers, CollectionDb* db,
                                const std::function<void(size_t index, FileReplace&& replace)>& replaced,
                                const std::function<bool()>& cancelled = {});

}  // namespace lf::collection
