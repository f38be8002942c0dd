// The error-log dialog's rows.
#include "ui/ErrorLogDialog.h"

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "ui/Texts.h"

namespace lf {

bool ErrorLogDialog::Fill() {
  if (ErrorCount() == 0) return false;
  BusySession busy(text::kBusyErrorLog);
  Rows.clear();
  CountText = std::to_string(ErrorCount()) + text::kErrors;
  const int shown = std::min<int>(ErrorCount(), kMaxErrorRows);
  for (int no = 1; no <= shown; ++no) Rows.push_back({no, ErrorLine(no)});
  ResetErrors();
  return true;
}

}  // namespace lf
