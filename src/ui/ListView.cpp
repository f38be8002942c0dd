// List views without pixels.
#include "ui/ListView.h"

#include <algorithm>

namespace lf {

// Keeps selection, focus and scroll position in step with a list's rows, and bumps counters that
// tell the page what changed. Clear drops the borrowed Data pointers without freeing them.
void ListView::Clear() {
  Rows.clear();
  Selected = Focused = -1;
  TopIndex = 0;
  ++Version;
  ++RowsVersion;
}

bool ListView::Select(int index) {
  if (index < -1 || index >= Count()) return false;
  Selected = index;
  if (index >= 0) Focused = index;
  ++Version;
  return true;
}

BaseObj* ListView::SelectedData() const {
  return Selected >= 0 && Selected < Count() ? Rows[static_cast<size_t>(Selected)].Data : nullptr;
}

void SelectListItem(ListView& view, int index) {
  if (index < 0 || index >= view.Count()) return;
  view.Select(index);
  // Row 5 puts row 4 on top; row 0 stays on top.
  view.TopIndex = std::max(0, index - 1);
}

int ReselectPosition(int position, int count) {
  if (count <= 0) return -1;
  return std::clamp(position, 0, count - 1);
}

}  // namespace lf
