// The error log and its questions.
#include "foundation/ErrorManager.h"

#include <exception>
#include <iostream>
#include <unordered_set>

#include "platform/Prompter.h"

namespace lf {

namespace {

struct ErrorState {
  std::vector<std::string> log;
  bool yesToAll = false;
  bool noToAll = false;
  int32_t maxError = 100;
  Prompter* prompter = nullptr;
  std::unordered_set<std::string> warnedOnce;
  uint64_t serial = 0;
  int muted = 0;
  bool mutedYes = false;
};

ErrorState& State() {
  static ErrorState state;
  return state;
}

}  // namespace

void CriticalError(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) throw MyException(text);
  ++s.serial;
  s.log.push_back(text + ". [Critical Error]");
  throw MyException(text);
}

void Warning(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) return;
  ++s.serial;
  s.log.push_back(text + ". [Warning]");
  if (ErrorCount() > s.maxError) {
    // The question lets a person stop a flood of warnings. Nobody sees it under a fixed
    // answer, where a No would end the work for warnings alone; nor while an exception is
    // unwinding, where a second one would end the program.
    if (s.prompter && s.prompter->AsksSomeone() && std::uncaught_exceptions() == 0)
      ErrorContinue("Warning:ErrorCount>MaxError");
    s.maxError += 100;
  }
}

void MendWarning(const std::string& text) {
  Warning(text);
  if (!State().muted) --State().serial;
}

void WarningOnce(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) return;
  ++s.serial;
  if (s.warnedOnce.insert(text).second) Warning(text);
}

void ErrorContinue(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) {
    if (s.mutedYes) return;
    throw MyException(text);
  }
  ++s.serial;
  const std::string q = text + ", continue?";
  Answer answer;
  if (s.yesToAll) answer = Answer::Yes;
  else if (s.noToAll) answer = Answer::No;
  else answer = s.prompter ? s.prompter->Ask(q) : Answer::No;
  switch (answer) {
    case Answer::Yes:
      s.log.push_back(q + " [Yes]");
      return;
    case Answer::YesToAll:
      s.log.push_back(q + " [YesToAll]");
      s.yesToAll = true;
      return;
    case Answer::NoToAll:
      s.log.push_back(q + " [NoToAll]");
      s.noToAll = true;
      throw MyException(text);
    case Answer::No:
      break;
  }
  s.log.push_back(q + " [No]");
  throw MyException(text);
}

void DebugWarning(const std::string& text) {
  if (Prompter* p = State().prompter) p->Inform("Debug Warning", text);
  else std::cerr << "Debug Warning: " << text << '\n';
}

int32_t ErrorCount() { return static_cast<int32_t>(State().log.size()); }

const std::string& ErrorLine(int32_t no) { return State().log.at(static_cast<size_t>(no - 1)); }

const std::vector<std::string>& ErrorLog() { return State().log; }

void ResetErrors() {
  ErrorState& s = State();
  s.log.clear();
  s.warnedOnce.clear();
  s.yesToAll = false;
  s.noToAll = false;
  s.maxError = 100;
}

uint64_t DiagnosticSerial() { return State().serial; }

MutedDiagnostics::MutedDiagnostics(bool answerYes) : answerYes_(State().mutedYes) {
  ++State().muted;
  State().mutedYes = answerYes;
}
MutedDiagnostics::~MutedDiagnostics() {
  --State().muted;
  State().mutedYes = answerYes_;
}

bool YesToAll() { return State().yesToAll; }
bool NoToAll() { return State().noToAll; }
int32_t MaxError() { return State().maxError; }

void SetPrompter(Prompter* prompter) { State().prompter = prompter; }
Prompter* CurrentPrompter() { return State().prompter; }

LogKind ErrorLineKind(const std::string& line) {
  auto endsWith = [&line](std::string_view tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith(". [Warning]")) return LogKind::Warning;
  if (endsWith(" [Yes]") || endsWith(" [YesToAll]")) return LogKind::Answered;
  return LogKind::Error;
}

}  // namespace lf
