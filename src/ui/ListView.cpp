// List views without pixels.
#include "ui/ListView.h"

#include <algorithm>

#include "foundation/TextFormat.h"

namespace lf {

namespace {

// Keeps a list's rows with their selection, filter and order. A fill clears the view, adds its
// rows and then sorts; Add stamps every row with its Source, which stays with the row through
// filtering and sorting, so callers use it to find the entry behind a row. Positions such as
// Selected hold only for the order now shown.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

const std::string& ListRow::Text(int column) const {
  // Static, so that the reference returned for a missing column outlives the call.
  static const std::string none;
  if (column == 0) return Caption;
  const auto k = static_cast<size_t>(column - 1);
  return column > 0 && k < SubItems.size() ? SubItems[k] : none;
}

void ListView::Clear() {
  Rows.clear();
  filled_ = 0;
  Selected = Focused = -1;
  TopIndex = 0;
  ++Version;
  ++RowsVersion;
}

bool ListView::Add(ListRow row) {
  // Counted before the filter: when the second of three rows is left out, those shown have Sources
  // 0 and 2.
  row.Source = filled_++;
  if (!lowerFilter_.empty()) {
    const auto holds = [&](const std::string& text) { return LowerAscii(text).find(lowerFilter_) != std::string::npos; };
    if (!holds(row.Caption) && std::none_of(row.SubItems.begin(), row.SubItems.end(), holds)) return false;
  }
  Rows.push_back(std::move(row));
  ++RowsVersion;
  return true;
}

bool ListView::Select(int index) {
  if (index < -1 || index >= Count()) return false;
  Selected = index;
  // Deselecting with -1 leaves the focus where it was.
  if (index >= 0) Focused = index;
  ++Version;
  return true;
}

int ListView::RowOfSource(int source) const {
  if (source < 0) return -1;
  for (int i = 0; i < Count(); ++i)
    if (Rows[static_cast<size_t>(i)].Source == source) return i;
  return -1;
}

int ListView::SelectedSource() const { return Selected >= 0 && Selected < Count() ? Rows[static_cast<size_t>(Selected)].Source : -1; }

void ListView::SetFilter(std::string filter) {
  filter_ = std::move(filter);
  lowerFilter_ = LowerAscii(filter_);
}

void ListView::Sort() {
  if (sortColumn_ < 0) return;
  // Rows of equal texts keep the order of the fill, either way round.
  std::sort(Rows.begin(), Rows.end(), [this](const ListRow& a, const ListRow& b) {
    const int order = CompareNatural(a.Text(sortColumn_), b.Text(sortColumn_));
    if (order != 0) return descending_ ? order > 0 : order < 0;
    // Sources differ within a fill, so the order is total and std::sort need not be stable.
    return a.Source < b.Source;
  });
  ++RowsVersion;
  ++Version;
}

void ListView::SortBy(int column) {
  if (column < 0) return;
  // Worked out before sortColumn_ changes: the same column flips the direction, another starts
  // ascending.
  descending_ = column == sortColumn_ && !descending_;
  sortColumn_ = column;
  // The sort moves the rows, so selection and focus are remembered by Source and looked up again.
  const int selected = SelectedSource();
  const int focused = Focused >= 0 && Focused < Count() ? Rows[static_cast<size_t>(Focused)].Source : -1;
  Sort();
  Selected = RowOfSource(selected);
  Focused = RowOfSource(focused);
  if (Selected >= 0) TopIndex = std::max(0, Selected - 1);
}

void SelectListItem(ListView& view, int index) {
  if (index < 0 || index >= view.Count()) return;
  view.Select(index);
  view.TopIndex = std::max(0, index - 1);
}

int ReselectPosition(int position, int count) {
  if (count <= 0) return -1;
  return std::clamp(position, 0, count - 1);
}

int CompareNatural(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Leading zeros say nothing of the value; then the longer run is the larger number.
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      size_t endA = i, endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      // Comparing lengths first puts 9 before 10 without converting either, so a long run of
      // digits cannot overflow.
      if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
      if (const int digits = a.compare(i, endA - i, b, j, endB - j); digits != 0) return digits < 0 ? -1 : 1;
      i = endA;
      j = endB;
      continue;
    }
    // As unsigned values, bytes above 127 come after ASCII whatever the sign of char.
    const auto x = static_cast<unsigned char>(LowerLetter(a[i]));
    const auto y = static_cast<unsigned char>(LowerLetter(b[j]));
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  // Texts such as "Frame 07" and "frame 7" end here as equal, and Sort then goes by Source.
  return 0;
}

}  // namespace lf
