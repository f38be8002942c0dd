/*
 * Does a worker's job on one movie, a scan or a replace, and converts requests and results to and
 * from flat records. For a scan, the file's facts are read first, and a matching hash ends the job
 * before the movie is loaded; otherwise the movie is loaded and its calls are listed. A replace
 * loads the movie, changes it in memory, and saves it only when a change was made and it is no dry
 * run. Each encoder and its decoder must name the same fields in the same order, because a record
 * carries no field names.
 */
#include "collection/FileJobs.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>

#include "collection/Records.h"
#include "editing/LogText.h"
#include "editing/MovieCensus.h"
#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "timeline/SwfMovie.h"

namespace lf::collection {

namespace {

namespace fs = std::filesystem;

// Indexed by the value of Outcome, so the words must stay in the order of the enum, one for each
// value.
constexpr const char* kOutcomeNames[] = {"ok", "unchanged", "error", "crashed", "timeout", "gone"};

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // The high half of the byte comes first: 175 is 10 * 16 + 15 and gives "af".
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

// "" or why the file could not be read whole.
std::string Sha256OfFile(const std::string& path, std::string& hex) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return SystemReason(errno);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return "no SHA-256 digest";
  std::vector<char> chunk(1 << 16);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read usually comes up short and sets the stream's fail state, yet gcount still
    // tells how many bytes arrived. They are hashed here, before the loop tests the stream again.
    if (in.gcount() > 0) EVP_DigestUpdate(context.get(), chunk.data(), static_cast<size_t>(in.gcount()));
  }
  // Reaching the end sets the fail state as well, so only bad() tells a real read error from a
  // normal end.
  if (in.bad()) return "the file could not be read whole";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &length);
  hex = Hex(digest, length);
  return "";
}

// GetCall reads these fields back in this very order; a field added to one must be added at the
// same place in the other.
void PutCall(RecordWriter& w, const ListedCall& c) {
  w.I64(c.number);
  for (const std::string* s : {&c.language, &c.location, &c.className, &c.methodName, &c.text, &c.error}) w.Text(*s);
  w.I64(c.offset);
  w.U64(c.data.size());
  for (const ListedDatum& d : c.data) {
    w.I64(d.role);
    for (const std::string* s : {&d.kind, &d.text, &d.why, &d.name, &d.method}) w.Text(*s);
    w.Bool(d.literal);
    w.Bool(d.editable);
  }
}

bool GetCall(RecordReader& r, ListedCall& c) {
  uint64_t n = 0;
  // The results of single reads are not checked: once one fails, the reader refuses every later
  // one, and Ok() at the end tells of it.
  r.I32(c.number);
  for (std::string* s : {&c.language, &c.location, &c.className, &c.methodName, &c.text, &c.error}) r.Text(*s);
  r.I64(c.offset);
  // The role takes 8 bytes, the five texts at least their 8-byte lengths, and the two flags one
  // byte each: 50 in all. Checking the count against that keeps a damaged record from causing a
  // huge resize.
  if (!r.Count(n, 8 + 5 * 8 + 2)) return false;  // a datum at its smallest
  c.data.resize(n);
  for (ListedDatum& d : c.data) {
    r.I32(d.role);
    for (std::string* s : {&d.kind, &d.text, &d.why, &d.name, &d.method}) r.Text(*s);
    r.Bool(d.literal);
    r.Bool(d.editable);
  }
  return r.Ok();
}

void PutFacts(RecordWriter& w, const FileFacts& f) {
  w.U64(f.size);
  w.I64(f.modified);
  w.Text(f.sha256);
}

void GetFacts(RecordReader& r, FileFacts& f) {
  r.U64(f.size);
  r.I64(f.modified);
  r.Text(f.sha256);
}

bool GetOutcome(RecordReader& r, Outcome& o) {
  uint64_t v = 0;
  // The range is checked before the cast, so Gone has to stay the last value of Outcome; a value
  // added after it would be refused here.
  if (!r.U64(v) || v > static_cast<uint64_t>(Outcome::Gone)) return false;
  o = static_cast<Outcome>(v);
  return true;
}

}  // namespace

const char* OutcomeName(Outcome outcome) { return kOutcomeNames[static_cast<size_t>(outcome)]; }

std::optional<Outcome> OutcomeNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kOutcomeNames); ++i)
    if (name == kOutcomeNames[i]) return static_cast<Outcome>(i);
  return std::nullopt;
}

std::string ReadFacts(const std::string& path, FileFacts& facts, bool hash) {
  struct stat st {};
  // stat follows symbolic links, so the facts are those of the file a link leads to.
  if (stat(path.c_str(), &st) != 0) return SystemReason(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  facts.size = static_cast<uint64_t>(st.st_size);
  // Seconds and nanoseconds are joined in one number: 2 s and 5 ns become 2000000005.
  facts.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // Cleared even when no hash is wanted, so that facts used again never pair an old hash with a
  // new size and time.
  facts.sha256.clear();
  return hash ? Sha256OfFile(path, facts.sha256) : "";
}

FileScan ScanFile(const std::string& path, const ReadOptions& reading, const std::string& knownSha256, bool hash) {
  FileScan scan;
  scan.path = path;
  // A known hash can only be compared with a fresh one, so it forces hashing even when the caller
  // wants none. On an error the outcome keeps its default, Failed.
  if (std::string why = ReadFacts(path, scan.facts, hash || !knownSha256.empty()); !why.empty()) {
    scan.message = why;
    return scan;
  }
  if (!knownSha256.empty() && knownSha256 == scan.facts.sha256) {
    scan.outcome = Outcome::Unchanged;
    return scan;
  }
  auto movie = MakeOwned<SwfMovie>();
  const std::string reason = TryLoad(*movie, path, reading);
  if (!reason.empty()) {
    // The reason is split in two: its plain text for the message and its code, kept apart.
    scan.message = PlainLogText(reason);
    scan.code = LogLineCode(reason);
  } else {
    scan.outcome = Outcome::Read;
    scan.version = movie->Dict->Header.Version;
    // A scan reports each file's outcome, not every warning of every file.
    scan.calls = ListCalls(*movie, [](const Diagnostic&) {});
    // Calls numbered 0 or below stay in the list but are not counted: numbers 1, 2 and 0 give 2.
    scan.numbered = std::count_if(scan.calls.begin(), scan.calls.end(), [](const ListedCall& c) { return c.number > 0; });
  }
  ResetErrors();
  return scan;
}

std::string ScanRequest(const std::string& path, const std::string& knownSha256, bool hash) {
  RecordWriter w;
  w.Text(path);
  w.Text(knownSha256);
  w.Bool(hash);
  return w.Take();
}

FileScan AnswerScanRequest(std::string_view request, const ReadOptions& reading) {
  RecordReader r(request);
  std::string path, known;
  bool hash = true;
  r.Text(path);
  r.Text(known);
  r.Bool(hash);
  // AtEnd is true only if every read succeeded and no byte is left over. The failure answered here
  // has no path; ScanCollection fills it in from the request's index.
  if (!r.AtEnd()) {
    FileScan scan;
    scan.message = "the request was not understood";
    return scan;
  }
  return ScanFile(path, reading, known, hash);
}

// DecodeScan mirrors this order. The count goes before the calls, so that the reader can size its
// list and check it.
std::string EncodeScan(const FileScan& s) {
  RecordWriter w;
  w.Text(s.path);
  PutFacts(w, s.facts);
  w.I64(s.version);
  w.U64(static_cast<uint64_t>(s.outcome));
  w.Text(s.message);
  w.Text(s.code);
  w.I64(s.numbered);
  w.Text(s.rows);
  w.U64(s.calls.size());
  for (const ListedCall& c : s.calls) PutCall(w, c);
  return w.Take();
}

bool DecodeScan(std::string_view record, FileScan& s) {
  RecordReader r(record);
  uint64_t n = 0;
  r.Text(s.path);
  GetFacts(r, s.facts);
  r.I32(s.version);
  if (!GetOutcome(r, s.outcome)) return false;
  r.Text(s.message);
  r.Text(s.code);
  r.I64(s.numbered);
  r.Text(s.rows);
  // The number, six text lengths, the offset and the count of data take 8 bytes each, 72 in all.
  // With 720 bytes left, a count of 11 is refused.
  if (!r.Count(n, 8 + 6 * 8 + 8 + 8)) return false;  // a call at its smallest
  s.calls.resize(n);
  for (ListedCall& c : s.calls)
    if (!GetCall(r, c)) return false;
  // Bytes left over mean that writer and reader disagree about the layout, so the record is
  // refused even though every field could be read.
  return r.AtEnd();
}

FileReplace ReplaceFile(const ReplaceSettings& settings, const std::string& path, const ReplaceTarget& target) {
  FileReplace out;
  out.path = path;
  out.target = target.path;
  auto movie = MakeOwned<SwfMovie>();
  if (const std::string reason = TryLoad(*movie, path, settings.reading); !reason.empty()) {
    // The row says why; the log's line of the same would say it twice.
    ResetErrors();
    out.message = reason;
    return out;
  }
  // Set as soon as the movie is loaded, so a dry run or a movie without matches also ends as Read.
  // Only a failed save turns it into Failed.
  out.outcome = Outcome::Read;
  out.changes = settings.strings ? ReplaceInStrings(*movie, settings.rewrite, settings.dryRun, settings.names)
                                 : ReplaceInUrlData(*movie, settings.rewrite, settings.dryRun);
  // Nothing is written on this path: written stays false and no folder is made. On a dry run the
  // changes found are still returned.
  if (!AnyMade(out.changes) || settings.dryRun) return out;
  std::string problem;
  if (settings.inPlace) {
    // In place, the movie goes back to path, and target.path is not used for writing. The changes
    // are in out already, and the movie is not used after the save.
    problem = ReplaceChecked(*movie, path, settings.backupSuffix, out.backup, AfterSave::EmptyMovie);
  } else {
    std::error_code ec;
    const fs::path folder = fs::path(target.path).parent_path();
    // create_directories also returns false when the folders exist already, so only false together
    // with an error code counts as a failure. A target without a folder part skips the step.
    if (target.makeFolders && !folder.empty() && !fs::create_directories(folder, ec) && ec)
      problem = folder.string() + ": " + ec.message();
    else problem = SaveChecked(*movie, target.path, true, AfterSave::EmptyMovie);
  }
  if (!problem.empty()) {
    // The changes stay in out although they did not reach the disk, so a caller must look at
    // written before counting them as done.
    out.outcome = Outcome::Failed;
    out.message = problem;
  } else {
    out.written = true;
  }
  return out;
}

std::string ReplaceRequest(const std::string& path, const ReplaceTarget& target) {
  RecordWriter w;
  w.Text(path);
  w.Text(target.path);
  w.Bool(target.makeFolders);
  return w.Take();
}

// On false, path and target may be partly filled and must not be used.
bool DecodeReplaceRequest(std::string_view request, std::string& path, ReplaceTarget& target) {
  RecordReader r(request);
  r.Text(path);
  r.Text(target.path);
  r.Bool(target.makeFolders);
  return r.AtEnd();
}

// The five texts come first, then the outcome, the two flags and the counted changes;
// DecodeReplace relies on this order.
std::string EncodeReplace(const FileReplace& f) {
  RecordWriter w;
  for (const std::string* s : {&f.path, &f.target, &f.message, &f.backup, &f.log}) w.Text(*s);
  w.U64(static_cast<uint64_t>(f.outcome));
  w.Bool(f.written);
  w.Bool(f.damage);
  w.U64(f.changes.size());
  for (const TextChange& c : f.changes) {
    w.I64(c.Row);
    for (const std::string* s : {&c.Datum, &c.Location, &c.Old, &c.New, &c.Skipped, &c.Note}) w.Text(*s);
  }
  return w.Take();
}

bool DecodeReplace(std::string_view record, FileReplace& f) {
  RecordReader r(record);
  for (std::string* s : {&f.path, &f.target, &f.message, &f.backup, &f.log}) r.Text(*s);
  if (!GetOutcome(r, f.outcome)) return false;
  r.Bool(f.written);
  r.Bool(f.damage);
  uint64_t n = 0;
  // The row and six text lengths take 8 bytes each, so a change needs at least 56.
  if (!r.Count(n, 8 + 6 * 8)) return false;  // a change at its smallest
  f.changes.resize(n);
  for (TextChange& c : f.changes) {
    r.I32(c.Row);
    for (std::string* s : {&c.Datum, &c.Location, &c.Old, &c.New, &c.Skipped, &c.Note}) r.Text(*s);
  }
  return r.AtEnd();
}

}  // namespace lf::collection
