// The error log and its questions.
#include "foundation/ErrorManager.h"

#include <exception>
#include <iostream>

#include "platform/Prompter.h"

namespace lf {

namespace {

thread_local DiagnosticLog* installed = nullptr;

}  // namespace

DiagnosticLog& CurrentLog() {
  if (installed) return *installed;
  // A thread that installed none (a test, a tool) still has a log, its own.
  thread_local DiagnosticLog own;
  return own;
}

// Scopes must end in the reverse order of their making, since each restores the log it found.
DiagnosticScope::DiagnosticScope(DiagnosticLog& log) : saved_(installed) { installed = &log; }
DiagnosticScope::~DiagnosticScope() { installed = saved_; }

void DiagnosticLog::Log(std::string line, LogKind kind, bool damage) {
  entries_.push_back({kind, std::move(line), place_, damage});
}

LogTagScope::LogTagScope(int32_t tagCode, int64_t byte) : log_(CurrentLog()), saved_(log_.place_) {
  LogPlace& p = log_.place_;
  // With no tag open, tag 39 at byte 100 gives tag 39, outerTag -1, byte 100. Tag 26 inside it
  // gives tag 26, outerTag 39, byte still 100; a third level changes only tag. An enclosing tag
  // without a known byte is passed over, and this one counts as the outermost.
  if (p.tag < 0 || p.byte < 0) {
    p.outerTag = -1;
    p.byte = byte;
  } else if (p.outerTag < 0) {
    p.outerTag = p.tag;
  }
  p.tag = tagCode;
}
LogTagScope::~LogTagScope() { log_.place_ = saved_; }

LogFrameScope::LogFrameScope(int32_t frame) : log_(CurrentLog()), saved_(log_.place_.frame) {
  // A frame of 0 or less keeps the enclosing frame.
  if (frame > 0) log_.place_.frame = frame;
}
LogFrameScope::~LogFrameScope() { log_.place_.frame = saved_; }

void DiagnosticLog::CriticalError(const std::string& text) {
  if (muted_) throw MyException(text);
  ++problems_;
  Log(text + ". [Critical Error]", LogKind::Error, true);
  throw MyException(text);
}

void DiagnosticLog::Warning(const std::string& text) {
  if (muted_) return;
  ++problems_;
  Log(text + ". [Warning]", LogKind::Warning, false);
  // Lines of every kind count, including the one just logged: with the limit at 100, the 101st
  // line asks.
  if (static_cast<int32_t>(entries_.size()) > maxError_) {
    // The question lets a person stop a flood of warnings. Nobody sees it under a fixed
    // answer, where a No would end the work for warnings alone; nor while an exception is
    // unwinding, where a second one would end the program.
    if (prompter_ && prompter_->AsksSomeone() && std::uncaught_exceptions() == 0)
      ErrorContinue("Warning:ErrorCount>MaxError", Concern::Choice);
    // A refusal throws before this, so the limit stays and the next warning meets it again.
    maxError_ += 100;
  }
}

void DiagnosticLog::MendWarning(const std::string& text) {
  if (muted_) return;
  Warning(text);
  // Cancels the count Warning made, so a ProblemWatch stays unmet; a limit question asked on the
  // way still counts by itself.
  --problems_;
}

void DiagnosticLog::WarningOnce(const std::string& text) {
  if (muted_) return;
  // A repeat logs nothing but still counts, so that a ProblemWatch around a later record notices
  // it too.
  if (warnedOnce_.insert(text).second) Warning(text);
  else ++problems_;
}

void DiagnosticLog::ErrorContinue(const std::string& text, Concern concern) {
  if (muted_) {
    if (mutedYes_) return;
    throw MyException(text);
  }
  // Counted before the answer is known: a Yes also makes a ProblemWatch met, whatever the concern.
  ++problems_;
  const std::string q = text + ", continue?";
  Answer answer;
  // A remembered answer skips the prompter, yet the question is still logged, as a plain [Yes] or
  // [No].
  if (yesToAll_) answer = Answer::Yes;
  else if (noToAll_) answer = Answer::No;
  else answer = prompter_ ? prompter_->Ask(q) : Answer::No;
  const bool damage = concern == Concern::Damage;
  switch (answer) {
    case Answer::Yes:
      Log(q + " [Yes]", LogKind::Answered, damage);
      return;
    case Answer::YesToAll:
      Log(q + " [YesToAll]", LogKind::Answered, damage);
      yesToAll_ = true;
      return;
    case Answer::NoToAll:
      Log(q + " [NoToAll]", LogKind::Error, damage);
      noToAll_ = true;
      throw MyException(text);
    case Answer::No:
      break;
  }
  Log(q + " [No]", LogKind::Error, damage);
  throw MyException(text);
}

// problems_ is left alone, because a living ProblemWatch compares against it and zeroing it would
// look like a new problem.
void DiagnosticLog::Reset() {
  entries_.clear();
  warnedOnce_.clear();
  yesToAll_ = false;
  noToAll_ = false;
  maxError_ = 100;
}

void CriticalError(const std::string& text) { CurrentLog().CriticalError(text); }
void Warning(const std::string& text) { CurrentLog().Warning(text); }
void MendWarning(const std::string& text) { CurrentLog().MendWarning(text); }
void WarningOnce(const std::string& text) { CurrentLog().WarningOnce(text); }
void ErrorContinue(const std::string& text, Concern concern) { CurrentLog().ErrorContinue(text, concern); }

void DebugWarning(const std::string& text) {
  if (Prompter* p = CurrentPrompter()) p->Inform("Debug Warning", text);
  else std::cerr << "Debug Warning: " << text << '\n';
}

int32_t ErrorCount() { return static_cast<int32_t>(CurrentLog().Entries().size()); }

// Number 0 wraps to a huge index, so it throws std::out_of_range like any number past the end. The
// reference holds only until the log grows or is reset.
const LogEntry& ErrorEntry(int32_t no) { return CurrentLog().Entries().at(static_cast<size_t>(no - 1)); }

const std::string& ErrorLine(int32_t no) { return ErrorEntry(no).line; }

std::vector<std::string> ErrorLog() {
  std::vector<std::string> lines;
  for (const LogEntry& e : CurrentLog().Entries()) lines.push_back(e.line);
  return lines;
}

void ResetErrors() { CurrentLog().Reset(); }

ProblemWatch::ProblemWatch() : start_(CurrentLog().problems_) {}
// Reads the current log again, so the log installed here must be the one installed at
// construction.
bool ProblemWatch::Met() const { return CurrentLog().problems_ != start_; }

MutedDiagnostics::MutedDiagnostics(bool answerYes) : log_(CurrentLog()), answerYes_(log_.mutedYes_) {
  // A depth rather than a flag, so that the end of a nested one leaves the outer one muting.
  ++log_.muted_;
  log_.mutedYes_ = answerYes;
}
MutedDiagnostics::~MutedDiagnostics() {
  --log_.muted_;
  log_.mutedYes_ = answerYes_;
}

bool YesToAll() { return CurrentLog().YesToAll(); }
bool NoToAll() { return CurrentLog().NoToAll(); }
int32_t MaxError() { return CurrentLog().MaxError(); }

void SetPrompter(Prompter* prompter) { CurrentLog().SetPrompter(prompter); }
Prompter* CurrentPrompter() { return CurrentLog().prompter(); }

}  // namespace lf
