// The error-log dialog's rows.
#include "ui/ErrorLogDialog.h"

#include "editing/LogText.h"
#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"

namespace lf {

// Copies the log into rows and then empties it. Entries count from 1, and those past the row limit
// still count: 1200 entries give 1000 rows, while CountText says 1200.
bool ErrorLogDialog::Fill() {
  // Leaving before Rows is cleared lets ReopenErrorLog show the last log again.
  if (ErrorCount() == 0) return false;
  BusySession busy(Text(Txt::BusyErrorLog));
  Rows.clear();
  CountText = std::to_string(ErrorCount()) + Text(Txt::Errors);
  Warnings = Errors = 0;
  for (int no = 1; no <= ErrorCount(); ++no) {
    const LogKind kind = ErrorEntry(no).kind;
    Warnings += kind == LogKind::Warning;
    Errors += kind == LogKind::Error;
    if (no <= kMaxErrorRows) Rows.push_back({no, ErrorLine(no), kind, PlainLogLine(no), LogLineCode(ErrorLine(no))});
  }
  ResetErrors();
  return true;
}

}  // namespace lf
