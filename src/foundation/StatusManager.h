// Busy sessions: the stack of long operations mirrored on the status display.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

class StatusSink;

// Attaches the status display (not owned; null detaches) and shows the current state.
void SetStatusSink(StatusSink* sink);
void StartBusy(const std::string& text);
void EndBusy();
void SetProgress(int percent);
void UpdateStatus();
int32_t SessionNo();
// The innermost session's text ("" when none) and percentage.
std::string BusyText();
int BusyPercent();
// The check run at program end.
void CheckSessionsAtExit();

// Opens a session for its lifetime: every exit closes it.
class BusySession {
 public:
  explicit BusySession(const std::string& text) { StartBusy(text); }
  ~BusySession() { EndBusy(); }
  BusySession(const BusySession&) = delete;
  BusySession& operator=(const BusySession&) = delete;
};

}  // namespace lf
