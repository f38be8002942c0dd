// The subcommands over whole collections: scan, replace, hosts, and the worker they read each file
// in.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/Commands.h"
#include "cli/MovieIo.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "collection/CollectionDb.h"
#include "collection/CollectionScan.h"
#include "collection/Hosts.h"
#include "collection/RewriteRules.h"
#include "editing/LogText.h"
#include "editing/UrlRoles.h"
#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "foundation/Sanitizers.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"

namespace lf::cli {

namespace {

namespace fs = std::filesystem;
using namespace lf::collection;

// -j, --time-limit and --memory-limit: how the files are read.
struct WorkerOptions {
  // 0 stands for the default, one worker for each core; the range check applies only to a number
  // given on the command line.
  unsigned jobs = 0;
  double seconds = 60;
  unsigned megabytes = 4096;
  void AddTo(CLI::App& cmd) {
    cmd.add_option("-j,--jobs", jobs, "Worker processes reading the movies (default: one for each core)")
        ->check(CLI::Range(1u, 1024u));
    cmd.add_option("--time-limit", seconds, "Seconds a movie may take before its worker is stopped (default 60)")
        ->check(CLI::PositiveNumber);
    // The upper end, 1048576 megabytes, is 2 to the power of 40 bytes once LimitMemory has shifted
    // it.
    cmd.add_option("--memory-limit", megabytes, "Megabytes of memory a worker may take (default 4096)")
        ->check(CLI::Range(64u, 1u << 20));
  }
  // The workers for a job, which get the command's answer and code page.
  WorkerSettings Settings(const std::string& job, const AnswerOption& answer, std::vector<std::string> jobOptions) const {
    // The answer is always spelled out: when none was given, the command's batch default goes to
    // the workers, so that they do not fall back on a default of their own.
    jobOptions.insert(jobOptions.end(), {"--memory-limit", std::to_string(megabytes), "--answer",
                                         answer.word.empty() ? answer.batchDefault : answer.word});
    if (!answer.encoding.empty()) jobOptions.insert(jobOptions.end(), {"--encoding", answer.encoding});
    if (answer.verbose) jobOptions.push_back("--verbose");
    // The workers' messages end up in this command's output, so they are started in its language.
    const std::string language = CurrentLanguage() == Language::Chinese ? "zh" : "en";
    // /proc/self/exe is the running program itself, so a worker is the same build whatever the
    // name or folder the command was started by.
    return {WorkerCommand("/proc/self/exe", language, job, jobOptions), jobs, seconds};
  }
};

// Workers cannot put a question to the person at the terminal.
std::string RefuseAsk(const std::string& command, const AnswerOption& answer) {
  // An empty word passes, since Settings then hands over the batch default. An empty result means
  // that the command may go on.
  if (answer.word != "ask") return "";
  return command + ": the movies are read by worker processes, which cannot ask; give --answer yes, no, yes-to-all or no-to-all";
}

// An empty path gives no database and leaves problem alone, which is no failure. Callers must
// therefore test problem to tell a database that was not asked for from one that did not open.
std::optional<CollectionDb> OpenDb(const std::string& path, CollectionDb::Mode mode, std::string& problem) {
  if (path.empty()) return std::nullopt;
  return CollectionDb::Open(path, mode, problem);
}

// --- scan -------------------------------------------------------------------------------------

struct ScanOptions {
  std::vector<std::string> paths;
  std::string db;
  bool json = false;
  WorkerOptions workers;
  AnswerOption answer;
};

// Prints one row for a movie that failed, else one for each call. Fields marked for JSON or text
// appear in that format alone, and one with an empty name carries the wording of the text line.
// Used by the scan command and by its workers, so that both print alike.
void ScanRows(Listing& out, const FileScan& scan) {
  const std::string& file = scan.path;
  if (IsFailure(scan.outcome)) {
    out.Row({{"file", file}, {"error", scan.message, Field::In::Json}, {"outcome", OutcomeName(scan.outcome), Field::In::Json},
             {"code", scan.code, Field::In::Json}, {"", "error: " + scan.message, Field::In::Text}});
    return;
  }
  for (const ListedCall& call : scan.calls) {
    // A call that could not be listed gets a row with its error and no index; the calls after it
    // are still printed.
    if (!call.error.empty()) {
      out.Row({{"file", file}, {"language", call.language, Field::In::Json}, {"location", call.location}, {"error", call.error}});
      continue;
    }
    std::vector<std::string> urls;
    // The JSON list of URLs takes only the data whose role is an address; the row's text is the
    // call's own.
    for (const ListedDatum& d : call.data)
      if (IsAddressRole(d.role)) urls.push_back(d.text);
    out.Row({{"file", file}, {"index", call.number}, {"language", call.language, Field::In::Json}, {"location", call.location},
             {"text", call.text}, {"urls", &urls, Field::In::Json}});
  }
}

int RunScan(const ScanOptions& o) {
  if (std::string why = RefuseAsk("scan", o.answer); !why.empty()) return Usage(why);
  std::string problem;
  auto db = OpenDb(o.db, CollectionDb::Mode::ReadWrite, problem);
  if (!problem.empty()) return Failed(problem);
  // Rows going to the terminal are the progress; a status line would break into them.
  Session session(o.answer, "", o.json, db || !isatty(STDOUT_FILENO));
  const auto files = PathsOf(MovieFiles(o.paths));
  // JSON Lines has no brackets or commas around its rows, so rows printed by a worker and rows
  // printed here can follow each other on the same stream.
  Listing out(std::cout, o.json ? Format::JsonLines : Format::Text);
  int withActions = 0, errors = 0, unchanged = 0;
  int64_t rows = 0;
  // Without a database the workers print the rows themselves: what is left here is passing them on.
  const std::vector<std::string> printing{"--rows", o.json ? "json" : "text"};
  // With a database the workers send back the calls themselves; without one they are told to send
  // finished rows.
  problem = ScanCollection(files, o.workers.Settings("scan", o.answer, db ? std::vector<std::string>{} : printing),
                           db ? &*db : nullptr, [&](size_t i, FileScan&& scan) {
    ShowFileProgress(Txt::BusyScanning, i, files.size(), scan.path, rows += scan.numbered);
    // The tests give true or false and are added as 1 or 0, so each movie counts at most once in
    // each sum.
    errors += StillFails(scan);
    unchanged += scan.outcome == Outcome::Unchanged;
    withActions += scan.numbered > 0;
    if (db) return;
    if (scan.rows.empty()) ScanRows(out, scan);  // a worker that stopped printed nothing
    else std::cout << scan.rows;
  });
  out.Close();
  SetProgress(0);
  // Must come before MarkGone: after a scan that broke off, the database is not told which movies
  // are gone.
  if (!problem.empty()) return Failed(problem);
  int gone = 0;
  if (db) gone = db->MarkGone(o.paths, files, problem);
  if (!problem.empty()) return Failed(problem);
  std::cerr << CountText(static_cast<int>(files.size()), "file", "files");
  if (db)
    std::cerr << ": " << files.size() - static_cast<size_t>(unchanged) << " read, " << unchanged << " unchanged, "
              << CountText(errors, "error", "errors") << ", " << gone << " gone; into " << o.db << '\n';
  else
    std::cerr << ", " << withActions << " with URL actions, " << CountText(errors, "error", "errors") << '\n';
  // One failing movie is enough for a failing exit code, though the rows or the database entries
  // of the others stand.
  return errors > 0 ? kFailed : kOk;
}

// --- hosts ------------------------------------------------------------------------------------

struct HostsOptions {
  std::vector<std::string> paths;
  std::string db, match;
  bool json = false;
  WorkerOptions workers;
  AnswerOption answer;
};

int RunHosts(const HostsOptions& o) {
  const Match match("hosts", o.match);
  if (!match.error.empty()) return Usage(match.error);
  // Equal means both are empty or both are given, and either is refused: the hosts come from a
  // database or from movies, not from a mix.
  if (o.db.empty() == o.paths.empty()) return Usage("hosts: give either --db FILE or the movies");
  if (std::string why = RefuseAsk("hosts", o.answer); !why.empty()) return Usage(why);
  std::vector<HostCount> hosts;
  std::string problem;
  int errors = 0;
  if (!o.db.empty()) {
    auto db = OpenDb(o.db, CollectionDb::Mode::ReadOnly, problem);
    // A problem here, or in opening, leaves the hosts empty and is reported below, where both
    // sources meet.
    if (db) hosts = db->Hosts(problem);
  } else {
    Session session(o.answer, "", o.json);
    const auto files = PathsOf(MovieFiles(o.paths));
    HostTally tally;
    int64_t rows = 0;
    // No --rows option is passed: a worker that prints its rows clears the calls, and the tally
    // needs them.
    problem = ScanCollection(files, o.workers.Settings("scan", o.answer, {}), nullptr, [&](size_t i, FileScan&& scan) {
      ShowFileProgress(Txt::BusyScanning, i, files.size(), scan.path, rows += scan.numbered);
      if (IsFailure(scan.outcome)) {
        // A failed movie does not stop the count. Its error goes to standard error, away from the
        // listing, and whatever calls came back with it are still tallied.
        ++errors;
        std::cerr << "linkforge: " << scan.path << ": " << scan.message << '\n';
      }
      tally.AddFile(scan.calls);
    });
    SetProgress(0);
    hosts = tally.Counts();
  }
  // Checked before the listing is opened, so that a failure does not leave the start of a JSON
  // document on standard output.
  if (!problem.empty()) return Failed(problem);
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"source", o.db.empty() ? "movies" : o.db}}, "hosts");
  for (const HostCount& h : hosts) {
    const std::string text = HostText(h.address);
    // The filter sees the text form of the host, the same that the text output prints, whichever
    // format was chosen.
    if (!match(text)) continue;
    out.Row({{"host", h.address.relative ? "" : h.address.host, Field::In::Json},
             {"scheme", h.address.scheme, Field::In::Json},
             {"relative", h.address.relative, Field::In::Json},
             {"", text, Field::In::Text},
             {"movies", h.movies},
             {"calls", h.calls}});
  }
  return errors > 0 ? kFailed : kOk;
}

// --- replace ----------------------------------------------------------------------------------

struct ReplaceOptions {
  std::vector<std::string> files;
  std::string from, to, rules, out, backup = kBackupSuffix, db;
  bool regex = false, inPlace = false, dryRun = false, json = false, strings = false, names = false;
  bool pair = false;  // --from or --to was given
  WorkerOptions workers;
  AnswerOption answer;
};

// Where each movie is written: -o names the file for one movie given as a file, else a folder
// in which the layout under the folders given is made again. "" for --in-place and dry runs.
std::vector<ReplaceTarget> ReplaceTargets(const ReplaceOptions& o, const std::vector<MovieFile>& files,
                                          std::string& error) {
  // One target for each movie, at the same index; ReplaceInCollection is given both lists, so
  // their order must stay the same.
  std::vector<ReplaceTarget> targets(files.size());
  if (o.out.empty()) return targets;
  std::error_code ec;
  const bool oneFile = o.files.size() == 1 && !fs::is_directory(o.files[0], ec);
  // An -o that is already a folder takes the movie inside it, even when there is just one. Any
  // other name is the output file itself.
  if (oneFile && !fs::is_directory(o.out, ec)) {
    // Never a silent overwrite: replacing a movie where it is keeps its backup.
    if (o.out != "-" && fs::exists(o.out, ec) && fs::equivalent(o.files[0], o.out, ec)) {
      error = "replace: -o " + o.out + " is the movie itself; use --in-place, which keeps a backup";
      return {};
    }
    targets[0].path = o.out;
    return targets;
  }
  if (o.out == "-") {
    error = "replace: -o - writes one movie, given as a file";
    return {};
  }
  std::map<std::string, std::string> taken;  // target, the input that goes there
  for (size_t i = 0; i < files.size(); ++i) {
    targets[i] = {(fs::path(o.out) / files[i].relative).lexically_normal().string(), true};
    // The canonical form resolves links and dots even when the file does not exist yet, so two
    // spellings of one target meet. Given folders a and b that both hold x.swf, the second x.swf
    // finds the first in the map, and the message names both.
    const auto [at, fresh] = taken.emplace(fs::weakly_canonical(targets[i].path, ec).string(), files[i].path);
    if (!fresh) {
      error = "replace: " + at->second + " and " + files[i].path + " would both be written to " + targets[i].path;
      return {};
    }
  }
  // Needs a loop of its own, because a movie can be the target of one that comes later in the
  // list; the map is complete only now. It catches an output folder that is also the folder of the
  // movies.
  for (const MovieFile& f : files) {
    if (taken.count(fs::weakly_canonical(f.path, ec).string())) {
      error = "replace: " + f.path + " would be written over; use --in-place to replace movies where they are";
      return {};
    }
  }
  return targets;
}

// The row of a movie that was not written, and why.
void NotWritten(Listing& out, const std::string& file, const std::string& reason) {
  const std::string plain = PlainMessage(reason);
  out.Row({{"file", file}, {"written", false, Field::In::Json}, {"error", plain, Field::In::Json},
           {"", "not written: " + plain, Field::In::Text}});
}

// The options of the rewrite and of where it goes, which a replace worker is given as they are.
void AddRewriteOptions(CLI::App& cmd, ReplaceOptions& o) {
  // Both the replace command and its workers parse these. A new option must also be passed on in
  // ReplaceJobOptions, or the workers run with its default.
  cmd.add_option("--from", o.from, "The text (or regular expression) to replace");
  cmd.add_option("--to", o.to, "The replacement ($1 for groups with --regex)");
  cmd.add_flag("--regex", o.regex, "--from is an ECMAScript regular expression");
  cmd.add_option("--rules", o.rules,
                 "A table of rewrites instead of --from and --to: each line an old prefix, a tab and the new "
                 "prefix (the longest prefix wins), or re:PATTERN, a tab and its replacement");
  cmd.add_flag("--in-place", o.inPlace, "Replace each movie, keeping a backup");
  cmd.add_option("--backup", o.backup, "Suffix of the backup with --in-place ('' for none)");
  cmd.add_flag("--dry-run", o.dryRun, "Report the changes without writing anything");
  cmd.add_flag("--strings", o.strings, "Replace in every string constant of the movies, not only URL action data");
  cmd.add_flag("--names", o.names,
               "With --strings: also where ActionScript 3 uses the string as a name, namespace or metadata, "
               "which the player finds classes and methods by");
}

// The options a replace worker is given: the rewrite and where the movies go.
std::vector<std::string> ReplaceJobOptions(const ReplaceOptions& o) {
  // The output path is left out: it differs from movie to movie and travels with each request.
  std::vector<std::string> options;
  // --to is passed even when empty, which is a valid replacement that deletes the text found.
  if (!o.rules.empty()) options.insert(options.end(), {"--rules", o.rules});
  else options.insert(options.end(), {"--from", o.from, "--to", o.to});
  for (const auto& [on, flag] : {std::pair{o.regex, "--regex"}, {o.dryRun, "--dry-run"}, {o.strings, "--strings"},
                                 {o.names, "--names"}, {o.inPlace, "--in-place"}})
    if (on) options.push_back(flag);
  // Passed even when empty, since empty means no backup; left out, the worker would use its
  // default suffix and keep one.
  options.insert(options.end(), {"--backup", o.backup});
  return options;
}

// The rewrite of --rules, or of --from and --to; none, with the problem, when it cannot be made.
std::optional<TextRewrite> MakeRewrite(const std::string& rules, const std::string& from, const std::string& to, bool regex,
                                       std::string& problem) {
  if (!rules.empty()) {
    auto table = RewriteRules::Load(rules, problem);
    if (!table) return std::nullopt;
    return TextRewrite(std::move(*table));
  }
  // A plain --from and a regular expression are made by the same call, and the flag decides how
  // the text is read.
  auto replacement = TextReplacement::Make(from, to, regex, problem);
  if (!replacement) {
    problem = "--from is not a regular expression: " + problem;
    return std::nullopt;
  }
  return TextRewrite(std::move(*replacement));
}

int RunReplace(const ReplaceOptions& o) {
  if (o.inPlace && !o.out.empty()) return Usage("replace: give either -o or --in-place");
  if (!o.inPlace && o.out.empty() && !o.dryRun) return Usage("replace: give -o, --in-place or --dry-run");
  // With no rules the pair must be there, and with rules it must not. Neither given compares true
  // with false, both given false with true, and each ends here.
  if (o.rules.empty() != o.pair) return Usage("replace: give either --rules FILE or --from and --to");
  if (o.rules.empty() && o.from.empty()) return Usage("replace: --from is empty");
  if (std::string why = RefuseAsk("replace", o.answer); !why.empty()) return Usage(why);
  std::string error;
  // Checked here, so that a bad rule is one message rather than one a file.
  if (!MakeRewrite(o.rules, o.from, o.to, o.regex, error)) return Usage("replace: " + error);
  const auto movieFiles = MovieFiles(o.files);
  auto targets = ReplaceTargets(o, movieFiles, error);
  if (!error.empty()) return Usage(error);
  // Opened after the options and targets have been accepted, so a command refused for its usage
  // does not touch the database.
  auto db = OpenDb(o.db, CollectionDb::Mode::ReadWrite, error);
  if (!error.empty()) return Failed(error);
  // A movie for standard output is written by its worker to a file of its own, then copied.
  std::string piped;
  if (o.out == "-") {
    piped = MakeTemporaryFile("linkforge", error);
    if (piped.empty()) return Failed("standard output: " + error);
    // ReplaceTargets lets "-" through only for one movie given as a file, so the first target is
    // that movie's.
    targets[0].path = piped;
  }
  // The report goes to standard error when the movie itself goes to standard output; rows going
  // to the terminal are the progress there, and a status line would break into them.
  Session session(o.answer, "", o.json, !isatty(o.out == "-" ? STDERR_FILENO : STDOUT_FILENO));
  std::ostream& report = o.out == "-" ? std::cerr : std::cout;
  Listing out(report, o.json ? Format::JsonLines : Format::Text);
  int changedFiles = 0, replaced = 0, errors = 0;
  bool damage = false;
  int64_t rows = 0;
  const auto files = PathsOf(movieFiles);
  const std::string problem = ReplaceInCollection(files, targets, o.workers.Settings("replace", o.answer, ReplaceJobOptions(o)),
      db ? &*db : nullptr, [&](size_t i, FileReplace&& r) {
    ShowFileProgress(Txt::BusyReplacing, i, files.size(), r.path, rows += static_cast<int64_t>(r.changes.size()));
    std::cerr << r.log;
    damage = damage || r.damage;
    // Any outcome but Read means that the movie was not dealt with: it gets one row with the
    // reason, counts as an error, and the run goes on with the next.
    if (r.outcome != Outcome::Read) {
      NotWritten(out, r.path, r.message);
      ++errors;
      return;
    }
    if (r.written && !piped.empty()) {
      std::ifstream in(piped, std::ios::binary);
      std::cout << in.rdbuf();
      // Flushed before the test, because a full disk or a closed pipe may show only when the
      // buffered bytes really go out.
      std::cout.flush();
      if (!std::cout) {
        NotWritten(out, r.path, "standard output: the movie could not be written whole");
        ++errors;
        // Left before the changes are listed, so that replacements in a movie that did not arrive
        // are not counted.
        return;
      }
    }
    // The backup's usual name was taken, so it got another one, and the user is told which.
    if (!r.backup.empty() && r.backup != r.path + o.backup)
      std::cerr << "linkforge: " << r.path + o.backup << " exists; the file before this run is kept as " << r.backup << '\n';
    if (r.changes.empty()) {
      // Said, never silent: the movie had nothing to replace and is left as it is.
      out.Row({{"file", r.path}, {"matches", 0, Field::In::Json}, {"unchanged", true, Field::In::Json},
               {"", "0 matches", Field::In::Text}});
    }
    for (const TextChange& c : r.changes) {
      // A non-empty Skipped is the reason why a string was left as it was. Such a string is listed
      // but does not add to the number replaced.
      if (c.Skipped.empty()) {
        ++replaced;
        out.Row({{"file", r.path}, {"action", c.Row, Field::In::Json}, {"datum", c.Datum}, {"location", c.Location},
                 {"old", c.Old, Field::In::Json}, {"new", c.New, Field::In::Json}, {"note", c.Note, Field::In::Json},
                 {"", c.Old + " -> " + c.New + (c.Note.empty() ? "" : " (" + c.Note + ")"), Field::In::Text}});
      } else {
        out.Row({{"file", r.path}, {"action", c.Row, Field::In::Json}, {"datum", c.Datum},
                 {"skipped", c.Skipped, Field::In::Json}, {"", "skipped: " + c.Skipped, Field::In::Text}});
      }
    }
    // Adds 1 when at least one change was made, so a movie whose matches were all skipped is not
    // counted as changed.
    changedFiles += AnyMade(r.changes);
  });
  out.Close();
  SetProgress(0);
  // Removed before the problem is looked at, so the temporary file goes on the failing path too.
  if (!piped.empty()) std::remove(piped.c_str());
  if (!problem.empty()) return Failed(problem);
  std::cerr << (o.dryRun ? "dry run: " : "") << CountText(static_cast<int>(files.size()), "file", "files") << ", "
            << changedFiles << (o.dryRun ? " to change, " : " changed, ")
            << CountText(replaced, "string", "strings") << (o.dryRun ? " to replace, " : " replaced, ")
            << CountText(errors, "error", "errors") << '\n';
  // Errors outweigh damage: a run with one failed and one damaged movie reports failure. Without
  // either, the session decides the exit code.
  if (errors > 0) return kFailed;
  return damage ? kRepaired : session.Outcome(kOk);
}

// --- worker -----------------------------------------------------------------------------------

struct WorkerJobOptions {
  unsigned megabytes = 4096;
  std::string rows;  // a scan worker's: "json" or "text" when it prints the rows itself
  ReplaceOptions replace;  // a replace worker's: those of the command that started it
};

// The address space a worker may take (none under the address sanitizer).
void LimitMemory(unsigned megabytes) {
  // The sanitizer reserves a huge range of addresses for its own records, which a limit on address
  // space would refuse.
  if (kAddressSanitizer) return;
  // Widened before the shift: 4096 megabytes are 4294967296 bytes, which would come out as 0 in 32
  // bits. The soft and hard limits are the same, so an unprivileged worker cannot raise its own
  // again.
  const rlimit limit{rlim_t{megabytes} << 20, rlim_t{megabytes} << 20};
  setrlimit(RLIMIT_AS, &limit);
}

int RunWorker(const std::string& job, const WorkerJobOptions& w) {
  // Set before the session and the first movie, so that what they allocate counts towards the
  // limit as well.
  LimitMemory(w.megabytes);
  const ReplaceOptions& o = w.replace;
  Session session(o.answer, "", false, false);
  // Put together in advance, while there is memory to do it, for the handlers of a failed
  // allocation below.
  const std::string tooBig = "the movie needs more memory than a worker's limit of " + std::to_string(w.megabytes) + " MB";
  if (job == "scan") {
    return ServeRequests([&](std::string_view request) {
      // A movie that runs out of memory is answered with a message instead of ending the worker,
      // which can then take the next request.
      try {
        FileScan scan = AnswerScanRequest(request, session.Reading());
        if (!w.rows.empty()) {
          std::ostringstream printed;
          {
            Listing out(printed, w.rows == "json" ? Format::JsonLines : Format::Text);
            ScanRows(out, scan);
          }
          // Taken after the block has destroyed the listing, so the text includes whatever it
          // writes on closing.
          scan.rows = printed.str();
          // The rows now say what the calls said, so the calls are not sent as well.
          scan.calls.clear();
        }
        return EncodeScan(scan);
      } catch (const std::bad_alloc&) {
        ResetErrors();
        FileScan failed;
        failed.message = tooBig;
        return EncodeScan(failed);
      }
    });
  }
  std::string problem;
  // Made once, before the first request, and used for every movie this worker is given.
  auto rewrite = MakeRewrite(o.rules, o.from, o.to, o.regex, problem);
  if (!rewrite) return Failed(problem);
  const ReplaceSettings settings{*rewrite, o.strings, o.names, o.dryRun, o.inPlace, o.backup, session.Reading()};
  return ServeRequests([&](std::string_view request) {
    std::string path;
    ReplaceTarget target;
    FileReplace result;
    // Answered like any other failure, since the command waits for a reply to each request. No
    // movie was opened, so there is no log to add.
    if (!DecodeReplaceRequest(request, path, target)) {
      result.message = "the request was not understood";
      return EncodeReplace(result);
    }
    try {
      result = ReplaceFile(settings, path, target);
    } catch (const std::bad_alloc&) {
      // Starts again from an empty result and puts the path back, which the command needs for the
      // movie's row.
      result = FileReplace{};
      result.path = path;
      result.message = tooBig;
    }
    // Outside the try block, so the log and the damage mark are also sent for a movie that ran out
    // of memory.
    std::ostringstream log;
    result.damage = PrintErrorLog(path, o.answer.verbose, log).damage;
    result.log = log.str();
    return EncodeReplace(result);
  });
}

}  // namespace

// Adds the four subcommands. The callbacks run during parsing, after this function has returned,
// so each shares ownership of its options; exitCode is held by reference and must outlive the
// parsing.
void AddCollectionCommands(CLI::App& app, int& exitCode) {
  {
    auto o = std::make_shared<ScanOptions>();
    CLI::App* cmd = app.add_subcommand("scan", "List the URL actions of every movie under the paths, on every core");
    cmd->add_option("PATH", o->paths, "Files and folders")->required();
    cmd->add_flag("--json", o->json, "JSON Lines output");
    cmd->add_option("--db", o->db,
                    "Write the scan into this SQLite database instead (files whose size, time and hash it knows "
                    "are not read again)");
    o->workers.AddTo(*cmd);
    o->answer.AddTo(*cmd, "yes-to-all");
    cmd->callback([o, &exitCode] { exitCode = RunScan(*o); });
  }
  {
    auto o = std::make_shared<HostsOptions>();
    CLI::App* cmd = app.add_subcommand("hosts", "List every host that the movies' calls reach, with how many movies and calls");
    cmd->add_option("PATH", o->paths, "Files and folders (or --db)");
    cmd->add_option("--db", o->db, "A database written by scan --db");
    cmd->add_flag("--json", o->json, "Machine-readable output");
    cmd->add_option("--match", o->match, "Only the hosts this ECMAScript regular expression finds in scheme://host");
    o->workers.AddTo(*cmd);
    o->answer.AddTo(*cmd, "yes-to-all");
    cmd->callback([o, &exitCode] { exitCode = RunHosts(*o); });
  }
  {
    auto o = std::make_shared<ReplaceOptions>();
    CLI::App* cmd = app.add_subcommand("replace", "Replace a text in the URLs and targets of every URL action of movies");
    cmd->add_option("PATH", o->files, "The movies: files, and folders searched for .swf files")->required();
    AddRewriteOptions(*cmd, *o);
    cmd->add_option("-o,--output", o->out,
                    "The output file for one movie ('-': standard output), else the folder in which the layout of "
                    "the folders given is made again");
    cmd->add_flag("--json", o->json, "JSON Lines output");
    cmd->add_option("--db", o->db, "Record what was changed in this database (of scan --db)");
    o->workers.AddTo(*cmd);
    o->answer.AddTo(*cmd, "yes-to-all");
    cmd->callback([o, cmd, &exitCode] {
      // Counted rather than tested for emptiness, because an empty --to is a real replacement. A
      // --to on its own also makes a pair and is then refused by RunReplace for its empty --from.
      o->pair = cmd->count("--from") + cmd->count("--to") > 0;
      if (o->pair && cmd->count("--to") == 0) {
        exitCode = Usage("replace: --from needs --to");
        return;
      }
      exitCode = RunReplace(*o);
    });
  }
  {
    // Started by the commands above, never by a person: hidden from the help.
    auto o = std::make_shared<WorkerJobOptions>();
    auto job = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("worker", "")->group("");
    // The command line is built by Settings, with these two jobs as the names it is given; a new
    // job needs its name here and a branch in RunWorker.
    cmd->add_option("JOB", *job)->required()->check(CLI::IsMember({"scan", "replace"}));
    cmd->add_option("--memory-limit", o->megabytes);
    cmd->add_option("--rows", o->rows)->check(CLI::IsMember({"json", "text"}));
    // The same definitions as in the replace command, so that what ReplaceJobOptions writes is
    // read back under the same names and meanings. A scan worker accepts them too but does not use
    // the rewrite.
    AddRewriteOptions(*cmd, o->replace);
    o->replace.answer.AddTo(*cmd, "yes-to-all");
    cmd->callback([o, job, &exitCode] { exitCode = RunWorker(*job, *o); });
  }
}

}  // namespace lf::cli
