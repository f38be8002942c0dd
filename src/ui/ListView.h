// What a report-style list view and a drop-down list held, without pixels: rows, the selected
// and focused row, the top visible row, and what the view keeps of its rows and in which order.
#pragma once

#include <string>
#include <vector>

namespace lf {

// The views of the main window that take the focus.
enum class View { Other, Urls, Library, Timelines, Frames, Layers, Strings, Hosts, Calls, Changes };

struct ListRow {
  std::string Caption;
  std::vector<std::string> SubItems;
  int Image = -1;
  // Its place among the rows filled since the view was cleared, whether the filter kept the
  // earlier ones or not: what the row stands for, whatever the order shown. Set by Add.
  int Source = -1;
  // The text of a column: 0 the caption, k the k-th sub-item ("" past the last).
  const std::string& Text(int column) const;
};

class ListView {
 public:
  // The rows shown, in the order shown: those of the fill that the filter keeps, sorted.
  std::vector<ListRow> Rows;
  int Selected = -1;
  int Focused = -1;
  int TopIndex = 0;
  // Bumped on every change the page must redraw.
  unsigned Version = 0;
  // Bumped whenever the rows change: the page fetches them again only then.
  unsigned RowsVersion = 0;

  int Count() const { return static_cast<int>(Rows.size()); }
  // Empties the rows; the filter and the order stay for the next fill.
  void Clear();
  // A row of the fill; false when the filter leaves it out.
  bool Add(ListRow row);
  // Selects a row (-1 deselects); false when the index is out of range.
  bool Select(int index);
  // The row shown that was filled at `source`, or -1 when it is not shown.
  int RowOfSource(int source) const;
  // The Source of the selected row, or -1.
  int SelectedSource() const;
  // How many rows the fill gave, kept or not.
  int Filled() const { return filled_; }

  // The filter: a row is kept when one of its texts holds this one, letters A to Z of either
  // case alike; "" keeps every row. It applies to the rows added after it is set: the window
  // fills the view again, as it does when the movie changes.
  void SetFilter(std::string filter);
  const std::string& Filter() const { return filter_; }
  // The order: by the texts of one column (0 the caption, k the k-th sub-item; -1 the order of
  // the fill), numbers in the texts by their value, and reversed when descending. A fill calls
  // Sort once its rows are in; SortBy sorts at once, keeping the selected row selected.
  int SortColumn() const { return sortColumn_; }
  bool SortDescending() const { return descending_; }
  // Sorts by the column; the column it is sorted by already is reversed.
  void SortBy(int column);
  void Sort();

 private:
  int filled_ = 0;
  std::string filter_, lowerFilter_;
  int sortColumn_ = -1;
  bool descending_ = false;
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

// The order of two texts as a person reads a list: runs of digits by their value ("Frame 9"
// before "Frame 10"), letters A to Z of either case alike, other bytes by their value.
int CompareNatural(const std::string& a, const std::string& b);

}  // namespace lf
