// The error log and its questions.
#include "foundation/ErrorManager.h"

#include <exception>
#include <iostream>
#include <unordered_set>

#include "platform/Prompter.h"

namespace lf {

namespace {

struct LineDetail {
  LogPlace place;
  bool damage = false;
};

struct ErrorState {
  std::vector<std::string> log;
  std::vector<LineDetail> details;  // one a line of the log
  LogPlace place;
  bool yesToAll = false;
  bool noToAll = false;
  int32_t maxError = 100;
  Prompter* prompter = nullptr;
  std::unordered_set<std::string> warnedOnce;
  // Survives ResetErrors, so a value taken before a reset can still be compared with one taken
  // after it.
  uint64_t serial = 0;
  // A depth, not a flag, so that the end of an inner MutedDiagnostics leaves the outer one in
  // force.
  int muted = 0;
  bool mutedYes = false;
};

ErrorState& State() {
  static ErrorState state;
  return state;
}

// The only place that adds to either vector: both grow together, so one line number finds the text
// and its details.
void Log(ErrorState& s, std::string line, bool damage) {
  s.log.push_back(std::move(line));
  s.details.push_back({s.place, damage});
}

}  // namespace

LogTagScope::LogTagScope(int32_t tagCode, int64_t byte) : saved_(State().place) {
  LogPlace& p = State().place;
  // An outermost tag records its byte; a nested one keeps that byte and names the outer tag. Tag
  // 39 at byte 100 gives tag 39, outerTag -1; tag 26 inside it gives tag 26, outerTag 39, byte
  // still 100. A third level leaves outerTag at 39.
  if (p.tag < 0 || p.byte < 0) {
    p.outerTag = -1;
    p.byte = byte;
  } else if (p.outerTag < 0) {
    p.outerTag = p.tag;
  }
  p.tag = tagCode;
}
LogTagScope::~LogTagScope() { State().place = saved_; }

LogFrameScope::LogFrameScope(int32_t frame) : saved_(State().place.frame) {
  // A frame of 0 or less keeps the enclosing frame instead of erasing it.
  if (frame > 0) State().place.frame = frame;
}
LogFrameScope::~LogFrameScope() { State().place.frame = saved_; }

void CriticalError(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) throw MyException(text);
  ++s.serial;
  Log(s, text + ". [Critical Error]", true);
  throw MyException(text);
}

void Warning(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) return;
  ++s.serial;
  Log(s, text + ". [Warning]", false);
  // Lines of every kind count. With the limit at 100, the 101st line asks and the limit becomes
  // 200. A refusal throws before the raise, so the next warning meets the same limit again.
  if (ErrorCount() > s.maxError) {
    // The question lets a person stop a flood of warnings. Nobody sees it under a fixed
    // answer, where a No would end the work for warnings alone; nor while an exception is
    // unwinding, where a second one would end the program.
    if (s.prompter && s.prompter->AsksSomeone() && std::uncaught_exceptions() == 0)
      ErrorContinue("Warning:ErrorCount>MaxError", Concern::Choice);
    s.maxError += 100;
  }
}

void MendWarning(const std::string& text) {
  Warning(text);
  // Takes back the step that Warning made. While muted Warning makes none, so there is nothing to
  // take back.
  if (!State().muted) --State().serial;
}

void WarningOnce(const std::string& text) {
  ErrorState& s = State();
  if (s.muted) return;
  // Counted before the duplicate check, so that a repeated text still shows as a change in
  // DiagnosticSerial.
  ++s.serial;
  if (s.warnedOnce.insert(text).second) Warning(text);
}

void ErrorContinue(const std::string& text, Concern concern) {
  ErrorState& s = State();
  if (s.muted) {
    if (s.mutedYes) return;
    throw MyException(text);
  }
  ++s.serial;
  const std::string q = text + ", continue?";
  Answer answer;
  // A standing answer skips the prompter, and the line is then logged as a plain [Yes] or [No];
  // only the question that set it carries the ToAll form.
  if (s.yesToAll) answer = Answer::Yes;
  else if (s.noToAll) answer = Answer::No;
  else answer = s.prompter ? s.prompter->Ask(q) : Answer::No;
  const bool damage = concern == Concern::Damage;
  switch (answer) {
    case Answer::Yes:
      Log(s, q + " [Yes]", damage);
      return;
    case Answer::YesToAll:
      Log(s, q + " [YesToAll]", damage);
      s.yesToAll = true;
      return;
    case Answer::NoToAll:
      Log(s, q + " [NoToAll]", damage);
      // Set before the throw, so that later questions are refused without asking.
      s.noToAll = true;
      throw MyException(text);
    case Answer::No:
      break;
  }
  Log(s, q + " [No]", damage);
  throw MyException(text);
}

void DebugWarning(const std::string& text) {
  if (Prompter* p = State().prompter) p->Inform("Debug Warning", text);
  else std::cerr << "Debug Warning: " << text << '\n';
}

int32_t ErrorCount() { return static_cast<int32_t>(State().log.size()); }

// Number 0 wraps to a huge index, which at() rejects with std::out_of_range like any number past
// the end.
const std::string& ErrorLine(int32_t no) { return State().log.at(static_cast<size_t>(no - 1)); }

const std::vector<std::string>& ErrorLog() { return State().log; }

// Leaves the place and the muting alone, since scopes still open restore them when they end; the
// prompter stays too.
void ResetErrors() {
  ErrorState& s = State();
  s.log.clear();
  s.details.clear();
  s.warnedOnce.clear();
  s.yesToAll = false;
  s.noToAll = false;
  s.maxError = 100;
}

uint64_t DiagnosticSerial() { return State().serial; }

// The member saves the enclosing answer before the body overwrites it with the parameter of the
// same stem.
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

const LogPlace& ErrorPlace(int32_t no) { return State().details.at(static_cast<size_t>(no - 1)).place; }

bool ErrorLineIsDamage(int32_t no) { return State().details.at(static_cast<size_t>(no - 1)).damage; }

// Only the ending decides, so a bracketed word inside the message cannot mislead it. "[No]",
// "[NoToAll]" and "[Critical Error]" all fall through to Error.
LogKind ErrorLineKind(const std::string& line) {
  auto endsWith = [&line](std::string_view tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith(". [Warning]")) return LogKind::Warning;
  if (endsWith(" [Yes]") || endsWith(" [YesToAll]")) return LogKind::Answered;
  return LogKind::Error;
}

}  // namespace lf
