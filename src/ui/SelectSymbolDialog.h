// The symbol selection dialog: every character of a movie, to pick one.
#pragma once

#include <string>
#include <vector>

#include "ui/ListView.h"

namespace lf {

class SwfMovie;
class Tag;

class SelectSymbolDialog {
 public:
  // Lists the movie's characters in dictionary order (none for a missing movie).
  SelectSymbolDialog(const SwfMovie* movie, std::string caption);
  // The selected row's tag when the dialog ends with OK, else none.
  Tag* Result(bool ok) const;
  // The selected row's tag, or none.
  Tag* Selected() const;

  std::string Caption;
  ListView List;

 private:
  std::vector<Tag*> symbols_;  // by the rows' Source
};

}  // namespace lf
