// The command session.
#include "cli/Session.h"

#include <iostream>

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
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
      .add_option("--encoding", encoding, "Code page of the strings of movies of versions 1 to 5 (default GBK)")
      ->check([](const std::string& name) { return IsKnownEncoding(name) ? "" : "unknown encoding " + name; });
}

Session::Session(const AnswerOption& answer) {
  std::string word = answer.word.empty() && answer.batchDefault ? answer.batchDefault : answer.word;
  if (word.empty()) word = CanAskOnTerminal() ? "ask" : "no";
  Answer fixed = Answer::No;
  if (word == "ask") prompter_ = std::make_unique<TerminalPrompter>();
  else if (ParseAnswer(word, fixed)) prompter_ = std::make_unique<FixedPrompter>(fixed);
  else prompter_ = std::make_unique<FixedPrompter>(Answer::No);
  SetMovieCodePage(answer.encoding.empty() ? "GBK" : answer.encoding);
  ResetErrors();
  SetPrompter(prompter_.get());
  SetStatusSink(&status_);
}

Session::~Session() {
  SetStatusSink(nullptr);
  PrintErrorLog();
  SetPrompter(nullptr);
}

void PrintErrorLog() {
  const int32_t count = ErrorCount();
  if (count == 0) return;
  std::cerr << count << " 个错误\n";
  for (int32_t i = 1; i <= std::min(count, 1000); ++i) std::cerr << i << "\t" << ErrorLine(i) << '\n';
  ResetErrors();
}

int Usage(const std::string& text) {
  std::cerr << "linkforge: " << text << '\n';
  return kUsage;
}

}  // namespace lf::cli
