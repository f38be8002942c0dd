// What a worker does with one file of a collection, and the records it answers with: a scan (the
// file's facts and its calls) and a replace (the changes made and where the movie was written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/MovieCensus.h"
#include "editing/ReplaceText.h"
#include "editing/UrlListing.h"
#include "timeline/SwfMovie.h"

namespace lf::collection {

// What tells that a file changed.
struct FileFacts {
  uint64_t size = 0;
  int64_t modified = 0;  // nanoseconds since 1970
  std::string sha256;    // lowercase hex
};
// The facts of a file; "" or why they could not be had. Without hash, sha256 stays empty.
std::string ReadFacts(const std::string& path, FileFacts& facts, bool hash = true);

enum class Outcome : uint8_t {
  Read,       // read whole: its calls are listed
  Unchanged,  // the same bytes as the scan that is known: not read again
  Failed,     // the movie could not be read (message says why)
  Crashed,    // its worker stopped while reading it
  TimedOut,   // it took longer than the time limit
  Gone,       // no longer there
};
// "ok", "unchanged", "error", "crashed", "timeout", "gone": the words of the database and JSON.
const char* OutcomeName(Outcome outcome);
std::optional<Outcome> OutcomeNamed(std::string_view name);
// A row for the file itself: it has calls of none (an error, a crash, a time-out, gone).
inline bool IsFailure(Outcome o) { return o == Outcome::Failed || o == Outcome::Crashed || o == Outcome::TimedOut; }

struct FileScan {
  std::string path;
  FileFacts facts;
  int32_t version = 0;
  Outcome outcome = Outcome::Failed;
  std::string message;  // why it failed (unchanged: why it failed when it was read, if it did)
  std::string code;     // the error log's code of the failure, when it has one
  std::vector<ListedCall> calls;
  int64_t numbered = 0;  // the calls with a number (those that are no unreadable script)
  // The rows of a worker that prints them itself, for a front end that only passes them on;
  // its calls are then not sent.
  std::string rows;
};
// Whether the file cannot be read, now or, unchanged, when it was.
inline bool StillFails(const FileScan& s) { return IsFailure(s.outcome) || (s.outcome == Outcome::Unchanged && !s.message.empty()); }

// Reads the file and lists its calls. knownSha256: the hash of the scan already known, which the
// file is not read again for when its bytes still have it; hash: whether its hash is wanted.
FileScan ScanFile(const std::string& path, const ReadOptions& reading, const std::string& knownSha256 = "",
                  bool hash = true);

std::string ScanRequest(const std::string& path, const std::string& knownSha256, bool hash);
FileScan AnswerScanRequest(std::string_view request, const ReadOptions& reading);
std::string EncodeScan(const FileScan& scan);
// False when the record is not a whole scan.
bool DecodeScan(std::string_view record, FileScan& scan);

struct ReplaceSettings {
  TextRewrite rewrite;
  bool strings = false, names = false, dryRun = false;
  bool inPlace = false;
  std::string backupSuffix = kBackupSuffix;
  ReadOptions reading;
};

struct FileReplace {
  std::string path, target;
  Outcome outcome = Outcome::Failed;  // Read once it was read, whether or not anything changed
  std::string message;                // why it was not read or not written
  std::vector<TextChange> changes;
  bool written = false;
  std::string backup;  // the name the file before the run was kept under, with inPlace
  std::string log;     // what the error log said of it, as the front end prints it
  bool damage = false;  // damaged data was dropped or mended
};

// Where a rewritten movie goes: the file's place with inPlace, else target, whose folders are made
// when the layout of a folder is made again there.
struct ReplaceTarget {
  std::string path;
  bool makeFolders = false;
};

// Rewrites one movie and writes it where target says (nowhere on a dry run).
FileReplace ReplaceFile(const ReplaceSettings& settings, const std::string& path, const ReplaceTarget& target);

std::string ReplaceRequest(const std::string& path, const ReplaceTarget& target);
bool DecodeReplaceRequest(std::string_view request, std::string& path, ReplaceTarget& target);
std::string EncodeReplace(const FileReplace& replace);
bool DecodeReplace(std::string_view record, FileReplace& replace);

}  // namespace lf::collection
