// What every subcommand that reads a movie shares: the --answer option, the questions on the
// terminal or answered by it, the status line, and the error log printed afterwards.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace lf::cli {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

struct AnswerOption {
  std::string word;      // empty: ask on a terminal, else no
  std::string encoding;  // the code page of movies of versions 1 to 5
  const char* batchDefault = nullptr;
  // Adds --answer and --encoding; batchDefault is the answer when none is given.
  void AddTo(CLI::App& command, const char* batchDefault = nullptr);
};

// Prints "linkforge: " and the text to standard error; returns the usage-error exit code.
int Usage(const std::string& text);

// Installs the prompter and the status line for one command and prints the error log when it
// ends.
class Session {
 public:
  explicit Session(const AnswerOption& answer);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

 private:
  std::unique_ptr<Prompter> prompter_;
  TerminalStatusSink status_;
};

// Prints the error log to standard error (at most its first 1000 lines, numbered) and empties
// it.
void PrintErrorLog();

}  // namespace lf::cli
