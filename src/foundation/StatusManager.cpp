// The busy-session stack.
#include "foundation/StatusManager.h"

#include <algorithm>
#include <vector>

#include "foundation/ErrorManager.h"
#include "platform/StatusSink.h"
#include "foundation/Texts.h"

namespace lf {

namespace {

// Keeps open operations on a stack, and the display shows the innermost one. StartBusy and EndBusy
// must pair up, which BusySession ensures. Without a sink the stack is still kept, so
// SetStatusSink can show the current state at once. Nothing here locks.
struct Session {
  std::string text;
  int percent;
};

struct StatusState {
  StatusSink* sink = nullptr;
  std::vector<Session> sessions;
};

// The thread's own: the status display is that of the session the thread works for.
StatusState& State() {
  thread_local StatusState state;
  return state;
}

}  // namespace

void SetStatusSink(StatusSink* sink) {
  State().sink = sink;
  if (sink) UpdateStatus();
}

void StartBusy(const std::string& text) {
  StatusState& s = State();
  // Comes before the push, so a stop here leaves no session behind.
  if (s.sessions.size() > 100) ErrorContinue("StartBusy:SessionNo>100");
  s.sessions.push_back({text + "...", 0});
  UpdateStatus();
}

void EndBusy() {
  StatusState& s = State();
  if (s.sessions.empty()) {
    DebugWarning("EndBusy:Session=0");
    return;
  }
  s.sessions.pop_back();
  // The enclosing session's text and percentage come back.
  UpdateStatus();
}

void SetProgress(int percent) {
  StatusState& s = State();
  percent = std::clamp(percent, 0, 100);
  // Stored so that UpdateStatus can repeat it; without a session it only reaches the sink.
  if (!s.sessions.empty()) s.sessions.back().percent = percent;
  if (s.sink) s.sink->ShowProgress(percent);
}

void UpdateStatus() {
  StatusState& s = State();
  if (!s.sink) return;
  if (s.sessions.empty()) s.sink->ShowStatus(Text(Txt::Ready), 0, false);
  else s.sink->ShowStatus(s.sessions.back().text, s.sessions.back().percent, true);
}

int32_t SessionNo() { return static_cast<int32_t>(State().sessions.size()); }
std::string BusyText() { return State().sessions.empty() ? "" : State().sessions.back().text; }
int BusyPercent() { return State().sessions.empty() ? 0 : State().sessions.back().percent; }

void CheckSessionsAtExit() {
  StatusState& s = State();
  if (s.sessions.empty()) return;
  if (s.sink) s.sink->ShowStatus(Text(Txt::Ready), 0, false);
  DebugWarning("StatusManager.Finalization:SessionNo>0");
}

}  // namespace lf
