// The error-log dialog: the errors and warnings the last command wrote.
#pragma once

#include <string>
#include <vector>

#include "foundation/ErrorManager.h"

namespace lf {

inline constexpr int kMaxErrorRows = 1000;

class ErrorLogDialog {
 public:
  struct Row {
    int No;
    std::string Text;  // as logged: the Chinese window shows it so, and it is the details' line
    LogKind Kind;
    std::string Plain;  // in plain English, with its place
    std::string Code;   // the log's code ("Tag.ImportFrom"), or ""
  };
  // Takes the log when it has lines: the count text, at most the first 1000 rows, then empties
  // the log. False (nothing to show) when the log is empty.
  bool Fill();
  void Close() {
    Rows.clear();
    Warnings = Errors = 0;
  }

  std::string CountText;
  std::vector<Row> Rows;
  // Of every line, shown or not; a question answered Yes is neither.
  int Warnings = 0, Errors = 0;
};

}  // namespace lf
