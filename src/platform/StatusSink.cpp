// The terminal status line.
#include "platform/StatusSink.h"

#include <unistd.h>

#include <cstdio>

namespace lf {

TerminalStatusSink::TerminalStatusSink(bool wanted) : enabled_(wanted && isatty(STDERR_FILENO)) {}

TerminalStatusSink::~TerminalStatusSink() { Clear(); }

void TerminalStatusSink::Clear() {
  if (!enabled_ || !drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
  percent_ = -1;
}

void TerminalStatusSink::ShowStatus(const std::string& text, int percent, bool busy) {
  if (!enabled_) return;
  if (!busy) {
    // The ready text is not worth a line on a terminal: clear what was drawn.
    if (drawn_) std::fputs("\r\033[K", stderr);
    drawn_ = false;
    text_.clear();
    percent_ = -1;
    return;
  }
  text_ = text;
  percent_ = percent;
  Draw();
}

void TerminalStatusSink::ShowProgress(int percent) {
  if (!enabled_ || text_.empty() || percent == percent_) return;
  percent_ = percent;
  Draw();
}

void TerminalStatusSink::Draw() {
  std::fprintf(stderr, "\r\033[K%s %d%%", text_.c_str(), percent_);
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace lf
