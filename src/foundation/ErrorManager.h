// Diagnostics: the error log with its three levels, the questions and the abort exception.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace lf {

class DiagnosticLog;
class Prompter;

// The one exception that aborts an operation; its message is the reported text.
class MyException : public std::runtime_error {
 public:
  explicit MyException(const std::string& text) : std::runtime_error(text) {}
};

// Logs text + ". [Critical Error]" and aborts with MyException(text).
[[noreturn]] void CriticalError(const std::string& text);
// Logs text + ". [Warning]"; past MaxError lines asks whether to go on.
void Warning(const std::string& text);
// Warning(text) for damage that the model mends on the next write: unlike other problems, it does
// not make the damaged part keep its bytes as read (see ProblemWatch).
void MendWarning(const std::string& text);
// Warning(text) unless the same text was logged since the log was last reset: for causes that
// damaged data can repeat once per record.
void WarningOnce(const std::string& text);
// What a question is about: damage to the movie (a Yes keeps what could be read, and drops or
// mends the rest), or a choice that harms nothing (opening a later version, a large allocation).
enum class Concern { Damage, Choice };
// Asks text + ", continue?"; returns on Yes, throws MyException(text) on No.
void ErrorContinue(const std::string& text, Concern concern = Concern::Damage);
// An internal consistency message that is shown, never logged.
void DebugWarning(const std::string& text);

// While one exists, nothing is logged or asked: warnings pass, critical errors abort with
// MyException, and questions take `answer` (No: abort). For trying an operation whose outcome
// decides what is reported, and for reading back what the program itself wrote.
class MutedDiagnostics {
 public:
  explicit MutedDiagnostics(bool answerYes = false);
  ~MutedDiagnostics();
  MutedDiagnostics(const MutedDiagnostics&) = delete;
  MutedDiagnostics& operator=(const MutedDiagnostics&) = delete;

 private:
  DiagnosticLog& log_;  // the thread's when it began
  bool answerYes_;      // the enclosing one's answer
};

// Where in the movie a line was logged: the tag being read (its code, and the byte of the file
// its header starts at, for a tag of the file's own timeline) and the frame of the main timeline.
struct LogPlace {
  int32_t tag = -1;        // the innermost tag's code, or -1
  int32_t outerTag = -1;   // the tag of the file's timeline around it, when that is another
  int64_t byte = -1;       // where that outer tag starts in the (uncompressed) file, from 0
  int32_t frame = 0;       // of the main timeline, from 1; 0 when not known
};
// For their lifetime, lines logged are placed in the tag being read, or the frame.
class LogTagScope {
 public:
  LogTagScope(int32_t tagCode, int64_t byte);
  ~LogTagScope();
  LogTagScope(const LogTagScope&) = delete;
  LogTagScope& operator=(const LogTagScope&) = delete;

 private:
  DiagnosticLog& log_;  // the thread's when it began
  LogPlace saved_;
};
class LogFrameScope {
 public:
  explicit LogFrameScope(int32_t frame);
  ~LogFrameScope();
  LogFrameScope(const LogFrameScope&) = delete;
  LogFrameScope& operator=(const LogFrameScope&) = delete;

 private:
  DiagnosticLog& log_;
  int32_t saved_;
};

// What a log line records: a warning, an error (a critical error, or a question answered No), or
// a question answered Yes, which is no fault.
enum class LogKind { Warning, Error, Answered };

// One line of the log: its text as logged ("Class.Method:words. [Warning]"), what kind it is,
// where in the movie it was logged, and whether it tells of damaged data that was dropped or
// mended (a critical error, or a damage question answered either way).
struct LogEntry {
  LogKind kind = LogKind::Warning;
  std::string line;
  LogPlace place;
  bool damage = false;
};

// One session's log and how its questions are answered: each front end owns one for each session
// (the window, a command, a worker's file) and installs it on the thread that works for the
// session, so that two sessions, or two threads, never write into each other's log.
class DiagnosticLog {
 public:
  // prompter: who answers the questions (not owned); null: nobody, every question is No.
  explicit DiagnosticLog(Prompter* prompter = nullptr) : prompter_(prompter) {}
  DiagnosticLog(const DiagnosticLog&) = delete;
  DiagnosticLog& operator=(const DiagnosticLog&) = delete;

  // What the free functions of the same names do, in this log.
  [[noreturn]] void CriticalError(const std::string& text);
  void Warning(const std::string& text);
  void MendWarning(const std::string& text);
  void WarningOnce(const std::string& text);
  void ErrorContinue(const std::string& text, Concern concern);

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Empties the log and forgets the answers given "to all".
  void Reset();
  bool YesToAll() const { return yesToAll_; }
  bool NoToAll() const { return noToAll_; }
  int32_t MaxError() const { return maxError_; }
  Prompter* prompter() const { return prompter_; }
  void SetPrompter(Prompter* prompter) { prompter_ = prompter; }

 private:
  friend class LogTagScope;
  friend class LogFrameScope;
  friend class MutedDiagnostics;
  friend class ProblemWatch;
  void Log(std::string line, LogKind kind, bool damage);
  std::vector<LogEntry> entries_;
  LogPlace place_;
  bool yesToAll_ = false;
  bool noToAll_ = false;
  int32_t maxError_ = 100;
  Prompter* prompter_ = nullptr;
  std::unordered_set<std::string> warnedOnce_;
  uint64_t problems_ = 0;  // every report while not muted, deduplicated ones too; mends excepted
  int muted_ = 0;
  bool mutedYes_ = false;
};

// For its lifetime, what this thread reports goes to `log`; without one a thread has a log of its
// own.
class DiagnosticScope {
 public:
  explicit DiagnosticScope(DiagnosticLog& log);
  ~DiagnosticScope();
  DiagnosticScope(const DiagnosticScope&) = delete;
  DiagnosticScope& operator=(const DiagnosticScope&) = delete;

 private:
  DiagnosticLog* saved_;
};
// The log this thread reports to.
DiagnosticLog& CurrentLog();

// Whether a problem was reported while it lived (a mend, which the next write repairs, is none;
// nor is what a MutedDiagnostics silenced): a part read with one keeps its bytes as read, since they would not say what
// the model holds.
class ProblemWatch {
 public:
  ProblemWatch();
  bool Met() const;

 private:
  uint64_t start_;
};

// The current log's lines.
int32_t ErrorCount();
// Log line by number, from 1.
const std::string& ErrorLine(int32_t no);
const LogEntry& ErrorEntry(int32_t no);
std::vector<std::string> ErrorLog();
void ResetErrors();

bool YesToAll();
bool NoToAll();
int32_t MaxError();

// The prompter that answers the current log's questions and shows debug messages; null means
// nobody can answer (every question is No, messages go to standard error). Not owned.
void SetPrompter(Prompter* prompter);
Prompter* CurrentPrompter();

}  // namespace lf
