// The error-log dialog's rows.
#include "ui/ErrorLogDialog.h"

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"

namespace lf {

bool ErrorLogDialog::Fill() {
  if (ErrorCount() == 0) return false;
  BusySession busy(Text(Txt::BusyErrorLog));
  Rows.clear();
  CountText = std::to_string(ErrorCount()) + Text(Txt::Errors);
  const int shown = std::min<int>(ErrorCount(), kMaxErrorRows);
  for (int no = 1; no <= shown; ++no) Rows.push_back({no, ErrorLine(no)});
  ResetErrors();
  return true;
}

}  // namespace lf
