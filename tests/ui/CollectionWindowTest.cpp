// The Collection page: a folder scanned, its hosts, the calls of the hosts chosen, and a host given
// a new prefix, first as a plan and then applied with backups and scanned again.
#include "ui/CollectionWindow.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/SampleMovies.h"
#include "support/SwfBuilder.h"
#include "foundation/Texts.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// Two copies of the same sample, one in a subfolder, stand in for a collection. Counts over the
// whole folder are therefore twice those of one movie, and finding the second copy proves that the
// scan goes into subfolders.
class CollectionWindowTest : public test::TempDir {
 protected:
  // The base SetUp has to run first, since the folders are made under the test's own directory.
  void SetUp() override {
    TempDir::SetUp();
    fs::create_directories(Path("set/sub"));
    test::WriteFile(Path("set/a.swf"), test::SampleMovie());
    test::WriteFile(Path("set/sub/b.swf"), test::SampleMovie());
  }
  // Compares the whole caption and gives -1 when no row has it, so callers check the result before
  // using it as an index.
  static int RowOf(const ListView& view, const std::string& caption) {
    for (int i = 0; i < view.Count(); ++i)
      if (view.Rows[static_cast<size_t>(i)].Caption == caption) return i;
    return -1;
  }
  CollectionWindow window{LINKFORGE_PROGRAM};
};

// Follows one host through scan, selection, plan and apply. The commands return an empty string on
// success and a message otherwise, which is why each is compared with "".
TEST_F(CollectionWindowTest, AHostIsGivenANewPrefixFirstAsAPlanThenApplied) {
  ASSERT_EQ(window.OpenFolder(Path("set"), Path("set.db"), {}), "");
  EXPECT_EQ(window.Scanned, 2);
  EXPECT_EQ(window.Errors, 0);
  const int button = RowOf(window.Hosts, "http://button.example.com");
  ASSERT_GE(button, 0);
  EXPECT_EQ(window.Hosts.Rows[static_cast<size_t>(button)].SubItems, (std::vector<std::string>{"2", "2"}));
  // Nine calls in each of the two movies.
  EXPECT_EQ(window.Calls.Count(), 18);  // no host chosen: every call
  window.SelectHosts({button});
  ASSERT_EQ(window.Calls.Count(), 2);
  // Rows of Calls and FileOfCall share one index: row 1 is the copy in the subfolder.
  EXPECT_EQ(window.FileOfCall(1), Path("set/sub/b.swf"));
  EXPECT_EQ(window.Calls.Rows[0].SubItems[1], "getURL (\"http://button.example.com/\");");

  ASSERT_EQ(window.PlanReplace("https://buttons.example.org", ""), "");
  ASSERT_EQ(window.Changes.Count(), 2);
  EXPECT_EQ(window.Changes.Rows[0].SubItems,
            (std::vector<std::string>{"6.1", "http://button.example.com/", "https://buttons.example.org/"}));
  EXPECT_EQ(test::ReadFile(Path("set/a.swf")), test::SampleMovie()) << "a plan writes nothing";

  ASSERT_EQ(window.ApplyReplace({}), "");
  EXPECT_TRUE(fs::exists(Path("set/a.swf.orig")));
  EXPECT_TRUE(fs::exists(Path("set/sub/b.swf.orig")));
  // No OpenFolder is called in between, so the old host can only be gone because ApplyReplace
  // scanned the folder again.
  EXPECT_EQ(RowOf(window.Hosts, "http://button.example.com"), -1);
  const int moved = RowOf(window.Hosts, "https://buttons.example.org");
  ASSERT_GE(moved, 0);
  EXPECT_EQ(window.Hosts.Rows[static_cast<size_t>(moved)].SubItems[0], "2");

  // The database knows the new movies too: opened alone, it shows the same.
  CollectionWindow again{LINKFORGE_PROGRAM};
  ASSERT_EQ(again.OpenDatabase(Path("set.db")), "");
  EXPECT_GE(RowOf(again.Hosts, "https://buttons.example.org"), 0);
}

TEST_F(CollectionWindowTest, ReplacingNeedsAHostAndACancelledScanSaysSo) {
  // The callback asks for a stop at once. The result is still empty, because a cancelled scan is
  // reported through Cancelled and not as an error.
  ASSERT_EQ(window.OpenFolder(Path("set"), "", [] { return true; }), "");
  EXPECT_TRUE(window.Cancelled);
  // A complete scan is needed before the next checks, which look up a row of Hosts.
  ASSERT_EQ(window.OpenFolder(Path("set"), "", {}), "");
  EXPECT_FALSE(window.Cancelled);
  EXPECT_EQ(window.PlanReplace("https://x.example.org", ""), Text(Txt::ChooseHosts));
  // The row "(relative)" can be selected, but it names no host whose prefix could be exchanged, so
  // the plan is refused with a different message from the one for an empty selection.
  window.SelectHosts({RowOf(window.Hosts, "(relative)")});
  EXPECT_EQ(window.PlanReplace("https://x.example.org", ""), Text(Txt::NoHostToReplace));
  EXPECT_FALSE(window.HasPlan());
  EXPECT_EQ(window.OpenFolder(Path("set/a.swf"), "", {}), Path("set/a.swf") + ": " + Text(Txt::NotAFolder));
}

TEST_F(CollectionWindowTest, TheMovieOpenInTheWindowIsReadAgainWhenAReplaceChangedIt) {
  MainWindow main(dir_, Path("lkf20.ini"));
  main.Collection.UseProgram(LINKFORGE_PROGRAM);
  ASSERT_TRUE(main.OpenCommand(Path("set/a.swf")));
  ASSERT_EQ(main.Collection.OpenFolder(Path("set"), "", {}), "");
  main.SelectRow(View::Hosts, RowOf(main.Collection.Hosts, "http://button.example.com"));
  ASSERT_EQ(main.Collection.PlanReplace("https://buttons.example.org", ""), "");
  // The replace goes through the main window instead of its Collection, since the window also has
  // to reload the open movie when that file was changed.
  ASSERT_EQ(main.ApplyCollectionReplace({}), "");
  bool shown = false;
  // Looks through all columns of all rows, so the test does not depend on which column holds the
  // address.
  for (const ListRow& row : main.ListActions.Rows)
    for (const std::string& text : row.SubItems) shown = shown || text.find("https://buttons.example.org/") != std::string::npos;
  EXPECT_TRUE(shown) << "the URL page shows what " << main.FileName << " now holds";
  // The new text was read from the file on disk, so there is nothing left to save.
  EXPECT_FALSE(main.Modified);
}

}  // namespace
}  // namespace lf
