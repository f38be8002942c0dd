// What a report-style list view and a drop-down list held, without pixels: rows, the selected
// and focused row, and the top visible row.
#pragma once

#include <string>
#include <vector>

namespace lf {

class BaseObj;

struct ListRow {
  std::string Caption;
  std::vector<std::string> SubItems;
  int Image = -1;
  BaseObj* Data = nullptr;  // not owned
};

class ListView {
 public:
  std::vector<ListRow> Rows;
  int Selected = -1;
  int Focused = -1;
  int TopIndex = 0;
  // Bumped on every change the page must redraw.
  unsigned Version = 0;
  // Bumped whenever the rows change: the page fetches them again only then.
  unsigned RowsVersion = 0;

  int Count() const { return static_cast<int>(Rows.size()); }
  void Clear();
  void Add(ListRow row) {
    Rows.push_back(std::move(row));
    ++RowsVersion;
  }
  // Selects a row (-1 deselects); false when the index is out of range.
  bool Select(int index);
  BaseObj* SelectedData() const;
  template <class T>
  T* SelectedAs() const {
    return dynamic_cast<T*>(SelectedData());
  }
};

// The drop-down list: lines and the chosen line.
struct ComboBox {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string Text;
  void Clear() {
    Items.clear();
    ItemIndex = -1;
    Text.clear();
  }
};

// Makes the row selected and focused and scrolls it to the second visible row; any index out
// of range does nothing.
void SelectListItem(ListView& view, int index);

// Where a remembered position lands after a refill: -1 becomes 0, past the end becomes the
// last row; -1 when there are no rows.
int ReselectPosition(int position, int count);

}  // namespace lf
