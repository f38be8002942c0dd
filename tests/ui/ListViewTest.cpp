// The list views' filter and order: what every page of the window keeps of its rows and how it
// sorts them.
#include "ui/ListView.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

std::vector<std::string> Captions(const ListView& v) {
  std::vector<std::string> out;
  for (const ListRow& r : v.Rows) out.push_back(r.Caption);
  return out;
}

// The filter is set before the rows are added and Sort closes the fill, the same order in which a
// page is filled. The four captions mix letter case, a leading zero and numbers of different
// length to exercise the comparison.
ListView Filled(const std::string& filter = "") {
  ListView v;
  v.SetFilter(filter);
  for (const auto& [caption, info] : std::vector<std::pair<std::string, std::string>>{
           {"Frame 10", "b"}, {"Frame 9", "A"}, {"frame 2", "c"}, {"Frame 02", "a"}})
    v.Add({caption, {info}});
  v.Sort();
  return v;
}

TEST(ListView, NumbersCompareByTheirValueAndLettersOfEitherCaseAlike) {
  struct Case {
    const char *a, *b;
    int order;
  };
  // Digits are compared as one number, so 9 comes before 10 and 02 equals 2. After equal numbers
  // the comparison goes on, as "x1y" and "x1z" show, and a text that is the start of another comes
  // first.
  for (const Case& c : {Case{"Frame 9", "Frame 10", -1}, Case{"frame 2", "Frame 2", 0}, Case{"Frame 02", "Frame 2", 0},
                        Case{"a", "ab", -1}, Case{"10", "9", 1}, Case{"http://b", "http://a", 1}, Case{"", "", 0},
                        Case{"x1y", "x1z", -1}, Case{"例", "a", 1}}) {
    EXPECT_EQ(CompareNatural(c.a, c.b), c.order) << c.a << " / " << c.b;
    // Swapping the arguments must flip the sign, otherwise the comparison could not be used for
    // sorting.
    EXPECT_EQ(CompareNatural(c.b, c.a), -c.order) << c.b << " / " << c.a;
  }
}

TEST(ListView, TheFilterKeepsTheRowsWithTheTextInAnyColumnAndEachRowKnowsItsPlaceInTheFill) {
  ListView v = Filled("FRAME 9");
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"Frame 9"}));
  // Source counts from 0 in the order of the fill, before any filtering: "Frame 9" was added
  // second.
  EXPECT_EQ(v.Rows[0].Source, 1);
  v = Filled("a");
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"Frame 10", "Frame 9", "frame 2", "Frame 02"})) << "\"Frame\" holds an a";
  v = Filled("c");
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"frame 2"})) << "the second column counts";
  // Translates a place in the fill to the row shown now, and gives -1 for a row the filter has
  // taken out.
  EXPECT_EQ(v.RowOfSource(2), 0);
  EXPECT_EQ(v.RowOfSource(1), -1);
}

TEST(ListView, AColumnSortsOnceAndAgainReversedKeepingTheSelectedRow) {
  ListView v = Filled();
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"Frame 10", "Frame 9", "frame 2", "Frame 02"})) << "as filled";
  SelectListItem(v, 1);  // Frame 9
  v.SortBy(0);
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"frame 2", "Frame 02", "Frame 9", "Frame 10"})) << "equal texts keep the fill's order";
  // "Frame 9" moves from row 1 to row 2 and the selection goes with it. TopIndex becomes 2 - 1 =
  // 1, leaving one row visible above the selected one.
  EXPECT_EQ(v.Selected, 2);
  EXPECT_EQ(v.TopIndex, 1);
  v.SortBy(0);
  EXPECT_TRUE(v.SortDescending());
  // Not the ascending list read backwards: "frame 2" still stands before "Frame 02", since equal
  // texts keep the fill's order in both directions.
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"Frame 10", "Frame 9", "frame 2", "Frame 02"}));
  EXPECT_EQ(v.Selected, 1);
  v.SortBy(1);
  EXPECT_FALSE(v.SortDescending()) << "another column starts ascending";
  // The second column holds A, a, b, c in this order. The first two are equal without regard to
  // case, so the fill decides between them.
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"Frame 9", "Frame 02", "Frame 10", "frame 2"}));
  // A fill keeps the filter and the order.
  v.Clear();
  v.Add({"z", {"2"}});
  v.Add({"y", {"1"}});
  // The list is still ordered by the second column, where "1" comes before "2", so y precedes z.
  v.Sort();
  EXPECT_EQ(Captions(v), (std::vector<std::string>{"y", "z"}));
}

}  // namespace
}  // namespace lf
