// What every subcommand that reads a movie shares: the --answer and --encoding options, the
// questions on the terminal or answered by it, the status line, and the error log printed
// afterwards.
#pragma once

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "foundation/ErrorManager.h"
#include "foundation/Result.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "timeline/SwfMovie.h"

namespace lf::cli {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// Finished, but damaged data was dropped or mended on the way (the answer allowed it).
inline constexpr int kRepaired = 3;

struct AnswerOption {
  std::string word;      // empty: ask on a terminal, else no
  std::string encoding;  // the code page of movies of versions 1 to 5
  bool verbose = false;  // the log's lines with their codes
  const char* batchDefault = nullptr;
  // Adds --answer, --encoding and --verbose; batchDefault is the answer when none is given.
  void AddTo(CLI::App& command, const char* batchDefault = nullptr);
};

// Prints "linkforge: " and the text to standard error; returns the usage-error exit code.
int Usage(const std::string& text);
// Prints "linkforge: " and the text to standard error; returns the failure exit code.
int Failed(const std::string& text);

struct LogCounts {
  int warnings = 0, errors = 0;
  bool damage = false;  // damaged data was dropped or mended
};

// Installs the prompter and the status line for one command; the error log about `file` is
// printed when it ends. json: the command writes JSON, whose texts are always English.
// progress: whether the status line may be drawn (not where rows go to the same terminal).
class Session {
 public:
  Session(const AnswerOption& answer, std::string file, bool json = false, bool progress = true);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // The log so far is about the previous file: printed, then emptied; later lines are about file.
  LogCounts NextFile(const std::string& file);
  // A writing command's exit code: kRepaired instead of kOk when the log so far (or a file
  // before) tells of damaged data dropped or mended.
  int Outcome(int code);
  // How the command reads its movies.
  const ReadOptions& Reading() const { return reading_; }

 private:
  ReadOptions reading_;
  // The command's own log, which what it reads and does reports to while it runs.
  DiagnosticLog log_;
  DiagnosticScope reporting_;
  std::unique_ptr<Prompter> prompter_;
  TerminalStatusSink status_;
  std::string file_;
  bool verbose_;
  bool damage_ = false;
};

// Prints the error log to standard error when it holds a warning or an error: a count by kind,
// then each distinct line once (at most 1000), with how often it came, each naming the file;
// in English in plain words, with the log's code under verbose. Empties the log either way.
// A worker prints a file's log into its record, for the command that started it to print.
LogCounts PrintErrorLog(const std::string& file, bool verbose = false, std::ostream& out = std::cerr);
// A reader's diagnostics, put in the error log that the session prints.
DiagnosticSink LogDiagnostics();

// "2 warnings, 1 error".
std::string CountText(int count, const char* singular, const char* plural);

}  // namespace lf::cli
