// The lists' storage: growing, inserting and erasing anywhere, copies and moves.
#include "foundation/ModelVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace lf {
namespace {

std::vector<int> Items(const ModelVector<int>& v) { return std::vector<int>(v.begin(), v.end()); }

ModelVector<int> Of(std::initializer_list<int> items) {
  ModelVector<int> v;
  for (int i : items) v.push_back(i);
  return v;
}

TEST(ModelVector, InsertsAndErasesAnywhereWhileGrowing) {
  struct Case {
    size_t at;
    std::vector<int> inserted, erased;
  };
  // Four elements fill the storage, so each insert grows it.
  const Case cases[] = {
      {0, {9, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {2, {1, 2, 9, 3, 4}, {1, 2, 3, 4}},
      {4, {1, 2, 3, 4, 9}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    ModelVector<int> v = Of({1, 2, 3, 4});
    // The capacity check is the case's precondition: only a full vector makes the insert below
    // move to new storage.
    ASSERT_EQ(v.capacity(), 4u);
    EXPECT_EQ(*v.insert(v.begin() + c.at, 9), 9);
    EXPECT_EQ(Items(v), c.inserted);
    EXPECT_GT(v.capacity(), 4u);
    // The position is computed afresh from begin() because the growth has left earlier iterators
    // dangling. Erasing the same index must undo the insert exactly.
    v.erase(v.begin() + c.at);
    EXPECT_EQ(Items(v), c.erased);
  }
}

TEST(ModelVector, AddsItsOwnElementsAndCopiesItself) {
  ModelVector<int> v = Of({1, 2, 3, 4});
  v.push_back(v[0]);  // the element's storage goes while the vector grows
  // The argument refers to the last element, which the insert itself shifts. Read after a shift in
  // place, that slot would hold 4 and not 1.
  v.insert(v.begin(), v.back());
  EXPECT_EQ(Items(v), (std::vector<int>{1, 1, 2, 3, 4, 1}));

  const ModelVector<int>& same = v;
  // Source and target are one object here, so clearing the target before copying would lose the
  // items.
  v = same;
  EXPECT_EQ(Items(v), (std::vector<int>{1, 1, 2, 3, 4, 1}));
  ModelVector<int> copy = v;
  EXPECT_TRUE(copy == v);
  ModelVector<int> moved = std::move(copy);
  EXPECT_TRUE(moved == v);

  ModelVector<int> empty;
  ModelVector<int> emptyCopy = empty;
  EXPECT_TRUE(emptyCopy.empty());
  v = empty;
  EXPECT_TRUE(v.empty());
  v.resize(3);
  // Elements added by resize must read as zero, whatever the vector held before.
  EXPECT_EQ(Items(v), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace lf
