// The error-log dialog: the errors and warnings the last command wrote.
#pragma once

#include <string>
#include <vector>

namespace lf {

inline constexpr int kMaxErrorRows = 1000;

class ErrorLogDialog {
 public:
  struct Row {
    int No;
    std::string Text;
  };
  // Takes the log when it has lines: the count text, at most the first 1000 rows, then empties
  // the log. False (nothing to show) when the log is empty.
  bool Fill();
  void Close() { Rows.clear(); }

  std::string CountText;
  std::vector<Row> Rows;
};

}  // namespace lf
