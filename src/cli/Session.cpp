// The command session.
#include "cli/Session.h"

#include <iostream>

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "platform/TextCodec.h"

namespace lf::cli {

void AnswerOption::AddTo(CLI::App& command, const char* batch) {
  batchDefault = batch;
  command
      .add_option("--answer", word,
                  "Answer to the program's questions: ask, yes, no, yes-to-all, no-to-all (default: ask on a "
                  "terminal, else no)")
      ->check(CLI::IsMember({"ask", "yes", "no", "yes-to-all", "no-to-all"}));
  command
      .add_option("--encoding", encoding,
                  "Code page of the strings of movies of versions 1 to 5 (default: GBK with --lang zh, else "
                  "windows-1252)")
      ->check([](const std::string& name) { return IsKnownEncoding(name) ? "" : "unknown encoding " + name; });
}

Session::Session(const AnswerOption& answer, std::string file, bool json) : file_(std::move(file)) {
  std::string word = answer.word.empty() && answer.batchDefault ? answer.batchDefault : answer.word;
  if (word.empty()) word = CanAskOnTerminal() ? "ask" : "no";
  Answer fixed = Answer::No;
  if (word == "ask") prompter_ = std::make_unique<TerminalPrompter>();
  else if (ParseAnswer(word, fixed)) prompter_ = std::make_unique<FixedPrompter>(fixed);
  else prompter_ = std::make_unique<FixedPrompter>(Answer::No);
  // The code page follows the language the person chose; JSON's texts are English whatever it is.
  SetMovieCodePage(answer.encoding.empty() ? DefaultEncoding(CurrentLanguage()) : answer.encoding);
  if (json) SetLanguage(Language::English);
  ResetErrors();
  SetPrompter(prompter_.get());
  SetStatusSink(&status_);
}

Session::~Session() {
  SetStatusSink(nullptr);
  PrintErrorLog(file_);
  SetPrompter(nullptr);
}

LogCounts Session::NextFile(const std::string& file) {
  const LogCounts counts = PrintErrorLog(file_);
  file_ = file;
  return counts;
}

std::string CountText(int count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

LogCounts PrintErrorLog(const std::string& file) {
  LogCounts counts;
  const int32_t lines = ErrorCount();
  for (int32_t i = 1; i <= lines; ++i) {
    const LogKind kind = ErrorLineKind(ErrorLine(i));
    counts.warnings += kind == LogKind::Warning;
    counts.errors += kind == LogKind::Error;
  }
  if (counts.warnings + counts.errors > 0) {
    const std::string who = "linkforge: " + (file.empty() ? std::string() : file + ": ");
    std::string tally;
    if (counts.warnings > 0) tally = CountText(counts.warnings, "warning", "warnings");
    if (counts.errors > 0) tally += (tally.empty() ? "" : ", ") + CountText(counts.errors, "error", "errors");
    std::cerr << who << tally << '\n';
    for (int32_t i = 1; i <= std::min(lines, 1000); ++i) std::cerr << who << ErrorLine(i) << '\n';
    if (lines > 1000) std::cerr << who << "… and " << lines - 1000 << " more\n";
  }
  ResetErrors();
  return counts;
}

int Usage(const std::string& text) {
  std::cerr << "linkforge: " << text << '\n';
  return kUsage;
}

int Failed(const std::string& text) {
  std::cerr << "linkforge: " << text << '\n';
  return kFailed;
}

}  // namespace lf::cli
