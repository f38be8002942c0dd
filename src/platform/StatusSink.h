// Where busy texts and progress go: what a desktop's status bar, progress bar and cursor gave.
#pragma once

#include <string>

namespace lf {

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  // The text of the innermost busy session (or the ready text), its percentage, and whether
  // any session is open (the hourglass).
  virtual void ShowStatus(const std::string& text, int percent, bool busy) = 0;
  // Only the percentage changed.
  virtual void ShowProgress(int percent) = 0;
};

// Draws one self-overwriting line on standard error, only when standard error is a terminal
// and the line is wanted.
class TerminalStatusSink final : public StatusSink {
 public:
  explicit TerminalStatusSink(bool wanted = true);
  ~TerminalStatusSink() override;
  void ShowStatus(const std::string& text, int percent, bool busy) override;
  void ShowProgress(int percent) override;
  // Takes the line off the terminal before other text is written there; the next change draws
  // it again.
  void Clear();

 private:
  void Draw();
  bool enabled_;
  bool drawn_ = false;
  std::string text_;
  int percent_ = -1;
};

}  // namespace lf
