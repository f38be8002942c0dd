// The main window's logic: opening and saving, the views and their reselection, the enabled
// commands, the URL action commands and the settings file.
#include "ui/MainWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "platform/TextCodec.h"
#include "support/AbcBuilder.h"
#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/SampleMovies.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using namespace test;

// A file that cannot be opened gives an empty string, so a missing settings file shows up as a
// failed search and not as an error of its own.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test works in its own folder with its own settings file. A window reads the settings when
// it is made and writes them when it is destroyed, so the tests imitate a restart by ending one
// window and making another.
class MainWindowTest : public TempDir {
 protected:
  std::string Ini() const { return Path("lkf20.ini"); }
  std::unique_ptr<MainWindow> Window() {
    auto w = std::make_unique<MainWindow>(dir_, Ini());
    // The handler captures the fixture, so a window must not outlive the test. It keeps the count
    // text of each log shown, which is how a test learns that the window displayed an error.
    w->OnErrorLog = [this](const ErrorLogDialog& log) { shownLogs.push_back(log.CountText); };
    return w;
  }
  // Writes the file anew on each call, so calling it again would undo what a test has saved over
  // it.
  std::string Sample() {
    const std::string path = Path("sample.swf");
    WriteFile(path, SampleMovie());
    return path;
  }
  // The rows of the URL list as "location | script".
  static std::vector<std::string> UrlRows(const MainWindow& w) {
    // Uses the decoded and displayed text, so a test built on it also checks the code page in use.
    std::vector<std::string> rows;
    for (const auto& r : w.ListActions.Rows) rows.push_back(r.Text(UrlColLocation) + " | " + r.Text(UrlColAction));
    return rows;
  }
  // Every row of every list and the timelines: what a change shows, and what Undo brings back.
  static std::vector<std::string> Everything(const MainWindow& w) {
    // The lists are taken as they are shown, with their filter and order. The selection, the
    // active page and Modified are not included, so tests of Undo check those separately.
    std::vector<std::string> out = w.ComboTimeline.Items;
    for (const ListView* v : {&w.ListActions, &w.ListLibrary, &w.ListFrames, &w.ListLayers, &w.ListStrings}) {
      for (const ListRow& r : v->Rows) {
        std::string line = r.Caption;
        for (const std::string& sub : r.SubItems) line += " | " + sub;
        out.push_back(line);
      }
    }
    return out;
  }
  // Selects a row as a click does.
  static void Click(MainWindow& w, View view, ListView& list, int row) {
    // Both calls are needed: the first moves the list's own selection, the second tells the
    // window, which then updates its commands and the dependent views.
    SelectListItem(list, row);
    w.SelectRow(view, row);
  }
  // A movie of version 10 whose ActionScript 3 calls navigateToURL(new URLRequest(url)).
  std::string As3Movie(const std::string& url = "http://a.example/") {
    AbcBuilder b;
    const uint32_t text = b.String(url);
    const uint32_t request = b.QName("flash.net", "URLRequest");
    const uint32_t navigate = b.QName("flash.net", "navigateToURL");
    // The indexes are written as U30, each taking one byte for the small values here. The offsets
    // in the listed locations follow from that: 0x4F stands at byte 11, and the second 0x4A-style
    // step, the construction of the request, begins at byte 8.
    const Bytes code{0xD0, 0x30, 0x5D, AbcBuilder::U30(navigate), 0x5D, AbcBuilder::U30(request), 0x2C, AbcBuilder::U30(text),
                     0x4A, AbcBuilder::U30(request), 0x01, 0x4F, AbcBuilder::U30(navigate), 0x01, 0x47};
    WriteFile(Path("as3.swf"), MovieWithAbc(10, {b.File({AbcBuilder::Body(4, code, 2)})}));
    return Path("as3.swf");
  }
  // Grows by one entry for each log shown, over all windows a test makes.
  std::vector<std::string> shownLogs;
};

TEST_F(MainWindowTest, OpeningFillsEveryViewAndEnteringAViewSelectsItsFirstRow) {
  auto w = Window();
  EXPECT_EQ(w->Caption, "Linkforge 2.0");
  ASSERT_TRUE(w->OpenCommand(Sample()));
  EXPECT_EQ(w->Caption, "Linkforge 2.0 - " + Path("sample.swf"));
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(w->BkgColor, "FFFFFF");
  const auto rows = UrlRows(*w);
  // Stops the test before the fixed indexes below could run past the end of the list.
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[0], "Frame 1 | getURL (\"http://example.com/\", \"_blank\");");
  EXPECT_EQ(rows[4], "Frame 1, ClipAction for Symbol 4, on load | fscommand (\"quit\");");
  // Movie strings reach the view decoded from the movie's code page.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Frame 1 | getURL (\"http://例子.example.com/\");"), rows.end());
  // The library lists the characters, the timeline box the main timeline followed by those symbols
  // that have one of their own, and the frame list belongs to the timeline chosen, here item 0.
  EXPECT_EQ(w->ListLibrary.Count(), 4);
  EXPECT_GE(w->ComboTimeline.Items.size(), 3u);
  EXPECT_EQ(w->ComboTimeline.ItemIndex, 0);
  EXPECT_EQ(w->ListFrames.Count(), 1);

  // A refill selected the first rows already; entering a view with nothing selected selects
  // its first row and counts the rows.
  w->SelectUrl(-1);
  EXPECT_FALSE(w->Enabled.Edit);
  // Entering the view must bring back the selection cleared above, and with it the commands that
  // depend on a selected row.
  w->EnterView(View::Urls);
  EXPECT_EQ(w->ListActions.Selected, 0);
  EXPECT_TRUE(w->Enabled.Edit && w->Enabled.Disable);
  EXPECT_EQ(w->StatusText(), std::to_string(rows.size()) + " 个项目被列出");
  w->EnterView(View::Layers);
  EXPECT_EQ(w->ListLayers.Selected, 0);
  EXPECT_TRUE(w->Enabled.ChangeLayer);
  EXPECT_EQ(w->StatusText(), "3 个项目被列出");
}

TEST_F(MainWindowTest, CommandsFollowTheSelection) {
  WriteFile(Path("other.swf"), OtherMovie());
  auto w = Window();
  w->OpenCommand(Path("other.swf"));
  // Library rows: the characters in dictionary order.
  const auto modifyAt = [&](int row) {
    w->Enabled.Modify = false;
    w->SelectLibrary(row);
    return w->Enabled.Modify;
  };
  ASSERT_EQ(w->ListLibrary.Count(), 4);
  EXPECT_FALSE(modifyAt(0));  // the bitmap
  EXPECT_TRUE(modifyAt(2));   // the edit text
  EXPECT_TRUE(modifyAt(3));   // the import
  EXPECT_TRUE(w->Enabled.Replace);
  // Replace depends on there being a selected row and is switched off here, unlike Modify.
  w->SelectLibrary(-1);
  EXPECT_FALSE(w->Enabled.Replace);
  EXPECT_TRUE(w->Enabled.Modify) << "deselecting leaves Modify as it was";

  // A layer whose character exists can be hidden; one whose character is missing cannot.
  w->SelectFrame(0);
  ASSERT_EQ(w->ListLayers.Count(), 3);
  // The layer list was filled by selecting the frame, so the frame has to be chosen first.
  w->SelectLayer(0);
  EXPECT_TRUE(w->Enabled.ChangeLayer && w->Enabled.HideLayer);
  w->SelectLayer(-1);
  EXPECT_FALSE(w->Enabled.ChangeLayer || w->Enabled.HideLayer);
}

TEST_F(MainWindowTest, ASecondOpenWhileModifiedAsksOnceAndNoKeepsTheMovie) {
  auto w = Window();
  w->OpenCommand(Sample());
  const auto before = UrlRows(*w);
  // Set by hand, since the question depends on this flag and not on what was changed.
  w->Modified = true;
  WriteFile(Path("plain.swf"), PlainMovie());
  Prompts().script = {Answer::No};
  EXPECT_FALSE(w->OpenCommand(Path("plain.swf")));
  // Comparing the whole list of questions also proves that the user was asked once and not twice.
  EXPECT_EQ(Prompts().questions, std::vector<std::string>{"载入的 SWF 被修改了. 你想要载入另一个文件吗?"});
  EXPECT_EQ(UrlRows(*w), before);
  EXPECT_TRUE(w->Modified);
  // A fresh script for the second attempt. With Yes the old rows go, the flag is cleared and the
  // commands for a selected action are switched off, because the plain movie has no URL calls.
  Prompts().script = {Answer::Yes};
  EXPECT_TRUE(w->OpenCommand(Path("plain.swf")));
  EXPECT_EQ(w->ListActions.Count(), 0);
  EXPECT_FALSE(w->Modified);
  EXPECT_FALSE(w->Enabled.Edit);
}

TEST_F(MainWindowTest, ADamagedMovieStillOpensWithItsNameAndShowsTheLog) {
  const Bytes sample = SampleMovie();
  // Keeps the first half of the bytes, so the header is intact but tags are missing or cut.
  WriteFile(Path("damaged.swf"), Bytes(sample.begin(), sample.begin() + static_cast<long>(sample.size() / 2)));
  auto w = Window();
  // Four answers are queued, as the reader may ask more than once about the damage. The result of
  // OpenCommand is not checked: what counts is the state afterwards.
  Prompts().script = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
  w->OpenCommand(Path("damaged.swf"));
  EXPECT_FALSE(Prompts().questions.empty());
  EXPECT_EQ(w->Caption, "Linkforge 2.0 - " + Path("damaged.swf"));
  EXPECT_FALSE(w->Modified);
  ASSERT_FALSE(shownLogs.empty());
  // Only the fixed part of the text is compared, so the test does not depend on how many errors
  // the damage causes.
  EXPECT_NE(shownLogs[0].find(" 个错误"), std::string::npos);
  EXPECT_EQ(ErrorCount(), 0) << "showing the log empties it";
}

TEST_F(MainWindowTest, EditingAnActionMarksTheMovieAndKeepsTheRowSelected) {
  auto w = Window();
  w->OpenCommand(Sample());
  const auto rows = UrlRows(*w);
  // Finds the row by its text instead of by a number, so a change in the sample's order does not
  // break the test.
  const int at = static_cast<int>(std::find(rows.begin(), rows.end(), "Frame 1 | getURL (\"http://example.com/\", \"_blank\");") - rows.begin());
  SelectListItem(w->ListActions, at);
  w->SelectUrl(at);
  // The dialog works on the selected action. Its text follows each edit at once, but the window
  // learns of the change only through ActionDialogClosed.
  auto dialog = w->EditAction();
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->Data.Count(), 2);
  EXPECT_EQ(dialog->Script.Text(), "getURL (\"http://example.com/\", \"_blank\");\n");
  // The text typed is turned into the movie's code page and decoded again for display, so it must
  // survive that conversion to be accepted.
  EXPECT_TRUE(dialog->FinishEdit(0, "http://例子.new/"));
  EXPECT_EQ(dialog->Script.Text(), "getURL (\"http://例子.new/\", \"_blank\");\n");
  EXPECT_EQ(dialog->Data.Rows[0].Caption, "http://例子.new/");
  // A text the movie's code page cannot hold is refused and changes nothing.
  EXPECT_FALSE(dialog->FinishEdit(0, "http://🙂/"));
  EXPECT_EQ(dialog->Data.Rows[0].Caption, "http://例子.new/");
  // This hands the change back: it sets Modified and refills the list, and the refill must return
  // to the same row.
  w->ActionDialogClosed(*dialog);
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->ListActions.Selected, at);
  EXPECT_EQ(w->ListActions.Rows[static_cast<size_t>(at)].Text(UrlColAction), "getURL (\"http://例子.new/\", \"_blank\");");

  // Saved and opened again, the change is there.
  ASSERT_TRUE(w->SaveCommand(Path("saved.swf")));
  EXPECT_FALSE(w->Modified);
  // Saving under another name makes that file the open one.
  EXPECT_EQ(w->Caption, "Linkforge 2.0 - " + Path("saved.swf"));
  auto again = Window();
  // Reading the file in a second window shows that the change is in the bytes written and not just
  // in the first window's lists.
  again->OpenCommand(Path("saved.swf"));
  EXPECT_EQ(UrlRows(*again)[static_cast<size_t>(at)], "Frame 1 | getURL (\"http://例子.new/\", \"_blank\");");
}

TEST_F(MainWindowTest, TheStringsPageFiltersAndEditsAndSaveAsAsksNothingAgain) {
  auto w = Window();
  w->OpenCommand(Sample());
  w->EnterView(View::Strings);
  // Kept to prove below that clearing the filter brings back the full number of rows and that the
  // edit neither added nor removed one.
  const int all = w->ListStrings.Count();
  w->SetFilter(View::Strings, "KEY.example");
  ASSERT_EQ(w->ListStrings.Count(), 1);
  EXPECT_EQ(w->ListStrings.Rows[0].SubItems, (std::vector<std::string>{"getURL, URL", "http://key.example.com/"}));
  EXPECT_TRUE(w->Enabled.EditString);
  EXPECT_EQ(w->BeginEditString(), "http://key.example.com/");
  // A text the movie's code page cannot hold is refused, with the reason in the log.
  EXPECT_FALSE(w->FinishEditString(true, "http://🙂/"));
  EXPECT_FALSE(w->Modified);
  // The refusal has to reach the user, and the shown log is the only sign of it.
  EXPECT_NE(shownLogs.size(), 0u);
  EXPECT_TRUE(w->FinishEditString(true, "http://archive.example.org/key"));
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->ListStrings.Count(), 0);  // the new text no longer holds the filter's
  w->SetFilter(View::Strings, "");
  EXPECT_EQ(w->ListStrings.Count(), all);
  // The edit was made on the strings page, but the URL page shows the same string and must have
  // been refilled too.
  const auto rows = UrlRows(*w);
  EXPECT_NE(std::find(rows.begin(), rows.end(),
                      "Button 3, on keyPress \"<Up>\" | getURL (\"http://archive.example.org/key\", \"_self\");"),
            rows.end());

  // A movie of version 9 opens and is saved as it is, and Save As reads the saved file back,
  // without a question.
  WriteFile(Path("v9.swf"), SwfBuilder(9).ShowFrame().End().Build());
  // Clears the flag so that opening the next movie does not ask about unsaved changes, which would
  // spoil the count of questions.
  w->Modified = false;
  // Compared at the end instead of expecting an empty list, since earlier steps may have asked
  // something.
  const size_t asked = Prompts().questions.size();
  ASSERT_TRUE(w->OpenCommand(Path("v9.swf")));
  ASSERT_TRUE(w->SaveCommand(Path("v9-saved.swf")));
  EXPECT_EQ(Prompts().questions.size(), asked);
}

// The URL page lists ActionScript 3 calls after the others; the action dialog edits their
// literals and Disable removes them, as it does the others'.
TEST_F(MainWindowTest, ActionScript3CallsAreListedEditedAndDisabled) {
  // Takes one ActionScript 3 call through the whole path: listed, edited, disabled, saved and read
  // back.
  auto w = Window();
  ASSERT_TRUE(w->OpenCommand(As3Movie()));
  // The location gives the byte offset of the call in the method body. Byte 11 is the 0x4F of the
  // code built in As3Movie.
  EXPECT_EQ(UrlRows(*w), (std::vector<std::string>{"script 0 init @11 | navigateToURL(new URLRequest(\"http://a.example/\"))"}));
  EXPECT_EQ(w->ListActions.Rows[0].Text(UrlColNumber), "1");
  EXPECT_EQ(w->ListActions.Rows[0].Text(UrlColAddress), "http://a.example/");
  w->SelectUrl(0);
  EXPECT_TRUE(w->Enabled.Edit);
  auto dialog = w->EditAction();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->Script.Text(), "navigateToURL(new URLRequest(\"http://a.example/\"))\n");
  ASSERT_EQ(dialog->Data.Count(), 1);
  EXPECT_TRUE(dialog->CanEditInPlace(0));
  // The new address has a different text from the old one, but the location listed afterwards is
  // still @11: the instruction keeps its place in the code.
  EXPECT_TRUE(dialog->FinishEdit(0, "https://b.example/"));
  EXPECT_EQ(dialog->Data.Rows[0].Caption, "https://b.example/");
  w->ActionDialogClosed(*dialog);
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(UrlRows(*w), (std::vector<std::string>{"script 0 init @11 | navigateToURL(new URLRequest(\"https://b.example/\"))"}));

  Prompts().script = {Answer::Yes};
  EXPECT_TRUE(w->DisableAction());
  // Disabling takes out the navigateToURL call and leaves the request it was given, so the row
  // does not vanish but shows the remaining expression, found at byte 8.
  EXPECT_EQ(UrlRows(*w), (std::vector<std::string>{"script 0 init @8 | new URLRequest(\"https://b.example/\")"}));
  ASSERT_TRUE(w->SaveCommand(Path("as3-saved.swf")));
  auto again = Window();
  ASSERT_TRUE(again->OpenCommand(Path("as3-saved.swf")));
  EXPECT_EQ(UrlRows(*again), UrlRows(*w));
}

TEST_F(MainWindowTest, AFailedSaveLeavesTheMovieModified) {
  auto w = Window();
  w->OpenCommand(Sample());
  w->Modified = true;
  // The folder does not exist, so the file cannot be created. The failure is returned and shown in
  // the log, and the flag must stay set or the changes could be lost without a question.
  EXPECT_FALSE(w->SaveCommand(Path("no/such/folder/x.swf")));
  EXPECT_TRUE(w->Modified);
  EXPECT_FALSE(shownLogs.empty());
  Prompts().script = {Answer::No};
  // False means that the window stays open, which is what No asks for.
  EXPECT_FALSE(w->CloseQuery());
  EXPECT_EQ(Prompts().questions.back(), "载入的 SWF 被修改了. 你想要退出吗?");
}

TEST_F(MainWindowTest, DisablingAsksThenRemovesTheRowAndSelectsTheSamePosition) {
  auto w = Window();
  w->OpenCommand(Sample());
  const int count = w->ListActions.Count();
  // The last row is the interesting one: after its removal the same position no longer exists.
  const int last = count - 1;
  SelectListItem(w->ListActions, last);
  w->SelectUrl(last);
  const std::string text = w->ListActions.Rows.back().Text(UrlColAction);
  Prompts().script = {Answer::No};
  EXPECT_FALSE(w->DisableAction());
  EXPECT_EQ(w->ListActions.Count(), count);
  EXPECT_FALSE(w->Modified);
  // The question ends with the text of the action, so the user sees what is about to go.
  EXPECT_EQ(Prompts().questions.back(), "禁用这个动作脚本吗? (它将被从列表中删除并且不能完成)\n" + text);
  Prompts().script = {Answer::Yes};
  EXPECT_TRUE(w->DisableAction());
  EXPECT_EQ(w->ListActions.Count(), count - 1);
  EXPECT_TRUE(w->Modified);
  // With the nine calls of the sample: row 8 is removed, eight rows are left, row 7 is selected
  // and the list is scrolled to start at row 6.
  EXPECT_EQ(w->ListActions.Selected, count - 2) << "past the end: the last row";
  EXPECT_EQ(w->ListActions.TopIndex, count - 3) << "scrolled to the second visible row";
}

TEST_F(MainWindowTest, FirstStartCentresTheWindowAndExitWritesTheSettings) {
  {
    // The window lives in a block of its own because its destruction writes the settings file that
    // is read below.
    auto w = Window();
    EXPECT_EQ(w->Settings.Width, 584);
    EXPECT_EQ(w->Settings.Height, 440);
    // The screen is taken as 1280 by 800, which gives 696 / 2 = 348 and 360 / 2 = 180, the values
    // found again in the file.
    EXPECT_EQ(w->Settings.Left, (1280 - 584) / 2);
    EXPECT_EQ(w->Settings.Top, (800 - 440) / 2);
    EXPECT_TRUE(w->Settings.PreviewOpen);
    const MainSettings& s = w->Settings;
    EXPECT_EQ((std::vector<int>{s.PreviewLeft, s.PreviewTop, s.PreviewWidth, s.PreviewHeight}),
              (std::vector<int>{436, 45, 400, 300}));
    w->Settings.PreviewLeft = 900;
    // Widening the window does not move it: Left is still 348 in the file, since centring happens
    // at the start only.
    w->Settings.Width = 900;
    w->Settings.PreviewOpen = false;
    w->OpenCommand(Sample());
  }
  const std::string ini = ReadText(Ini());
  // Searching for several lines as one text also fixes their order and the section they stand in.
  EXPECT_NE(ini.find("[Main]\nTop=180\nLeft=348\nWidth=900\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("OpenSwfDir=" + dir_ + "\n"), std::string::npos);
  EXPECT_EQ(ini.find("SaveSwfDir"), std::string::npos) << "no file was saved";
  EXPECT_NE(ini.find("PreviewOpen=0\n"), std::string::npos);
  auto again = Window();
  EXPECT_EQ(again->Settings.Width, 900);
  // The file exists now, so the stored position is used and not centred again for the new width.
  EXPECT_EQ(again->Settings.Left, 348);
  EXPECT_FALSE(again->Settings.PreviewOpen);
  EXPECT_EQ(again->Settings.PreviewLeft, 900);
  EXPECT_NE(ini.find("[Preview]\nTop=45\nLeft=900\nWidth=400\nHeight=300\nDocked=1\n"), std::string::npos) << ini;
}

// Every field of the settings table is written where the table says and read back from there.
TEST_F(MainWindowTest, EverySettingOfTheTableOutlivesARestart) {
  // Begins with the defaults, then gives each field of the table another value, so a field that
  // was not written or not read back would return to its default and be noticed.
  MainSettings changed;
  // Counted up before use, so the first number is 101 and no two fields share one. Two keys mixed
  // up in the table would therefore be found.
  int n = 100;
  for (const SettingField& f : kSettingFields) {
    // The table holds pointers to members of different types, and visit picks the branch by that
    // type. Numbers are counted up, flags are turned round, and texts receive a path built from
    // their key.
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(changed.*member)>;
          if constexpr (std::is_same_v<T, int>) changed.*member = ++n;
          else if constexpr (std::is_same_v<T, bool>) changed.*member = !(changed.*member);
          else changed.*member = std::string_view(f.Key) == "Language" ? "en" : std::string_view(f.Key) == "Encoding" ? "BIG5" : dir_ + "/" + f.Key;
        },
        f.Member);
  }
  {
    auto w = Window();
    // Replaces all settings at once. They reach the file when the window is destroyed at the end
    // of the block.
    w->Settings = changed;
  }
  const std::string ini = ReadText(Ini());
  EXPECT_NE(ini.find("[Main]\nTop=101\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Preview]\nTop="), std::string::npos) << ini;
  // The flag was turned round from its default of 1.
  EXPECT_NE(ini.find("Docked=0\n"), std::string::npos) << ini;
  auto again = Window();
  for (const SettingField& f : kSettingFields) {
    std::visit([&](auto member) { EXPECT_EQ(again->Settings.*member, changed.*member) << f.Section << "/" << f.Key; }, f.Member);
  }
  // The language is shared by the whole process and the settings have switched it to English, so
  // it is set back for the tests that follow.
  SetLanguage(Language::Chinese);
}

// One bad value is enough to give up the whole file: the text in Width and the -3 in a column
// width both lead to the same fallback layout.
TEST_F(MainWindowTest, UnreadableSettingsGiveTheSafeLayout) {
  for (const char* bad : {"[Main]\nWidth=wide\n", "[Main]\nListLayersCol1Width=-3\n"}) {
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // window reads it. Opening it also drops what the window of the previous round wrote on
    // closing.
    std::ofstream(Ini()) << bad;
    auto w = Window();
    // The fallback is 580 wide, not the 584 of a first start, which tells the two cases apart. The
    // preview is closed here as well, while a first start opens it.
    EXPECT_EQ(w->Settings.Width, 580) << bad;
    EXPECT_EQ(w->Settings.Left, (1280 - 580) / 2);
    EXPECT_EQ(w->Settings.ListLayersCol1Width, 400);
    EXPECT_EQ(w->Settings.OpenSwfDir, dir_);
    EXPECT_FALSE(w->Settings.PreviewOpen);
  }
  // -2 is accepted as a column width and kept as it is, whereas -3 above made the file unreadable.
  std::ofstream(Ini()) << "[Main]\nListLayersCol1Width=-2\nLeft=5\n";
  // Each of these windows is destroyed at the end of its statement and writes the settings, so the
  // second check reads the file the first window wrote.
  EXPECT_EQ(Window()->Settings.ListLayersCol1Width, -2);
  EXPECT_EQ(Window()->Settings.Left, 5) << "an existing file is not centred";
}

TEST_F(MainWindowTest, AReadOnlySettingsFileIsNeverRewritten) {
  const std::string original = "[Main]\nWidth=700\n[EditExp]\nWidth=300\n";
  std::ofstream(Ini()) << original;
  // Made read-only after its text was written and before the window is created.
  chmod(Ini().c_str(), 0444);
  {
    auto w = Window();
    EXPECT_EQ(w->Settings.Width, 700);
    w->OpenCommand(Sample());
    SelectListItem(w->ListActions, 0);
    w->SelectUrl(0);
    auto dialog = w->EditAction();
    ASSERT_TRUE(dialog);
    // The dialog takes its size from the [EditExp] section of the same file.
    EXPECT_EQ(dialog->Width, 300);
    dialog->Width = 999;
    w->ActionDialogClosed(*dialog);
    w->Settings.Width = 1000;
    // Asked for directly, the write reports that it was not done. The end of the block tries once
    // more through the window's destruction, and the comparison below covers both.
    EXPECT_FALSE(w->WriteSettings());
  }
  EXPECT_EQ(ReadText(Ini()), original);
}

TEST_F(MainWindowTest, TheEncodingSettingDecodesMovieStrings) {
  // This setting takes the place of the code page that goes with the language, so the movie's GBK
  // bytes are read one character per byte.
  std::ofstream(Ini()) << "[Main]\nEncoding=ISO-8859-1\n";
  auto w = Window();
  w->OpenCommand(Sample());
  const auto rows = UrlRows(*w);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Frame 1 | getURL (\"http://Àý×Ó.example.com/\");"), rows.end());
  // The lists are decoded again at once, without opening the movie a second time. That works
  // because the movie keeps its bytes and only the display depends on the encoding.
  w->SetEncoding("GBK");
  const auto gbk = UrlRows(*w);
  EXPECT_NE(std::find(gbk.begin(), gbk.end(), "Frame 1 | getURL (\"http://例子.example.com/\");"), gbk.end());
}

TEST_F(MainWindowTest, TheLanguageSwitchesTextsAndCodePageAndOnlyTheChosenOneIsKept) {
  struct Restore {
    // Runs on each way out of the test, including an early return from a failed assertion, so the
    // shared language cannot leak into other tests.
    ~Restore() {
      SetLanguage(Language::Chinese);
    }
  } restore;
  // The same four bytes in two readings: 例子 in GBK is C0 FD D7 D3, which a Latin code page shows
  // as À, ý, × and Ó.
  const std::string gbk = "Frame 1 | getURL (\"http://例子.example.com/\");";
  const std::string latin = "Frame 1 | getURL (\"http://Àý×Ó.example.com/\");";
  const auto has = [](const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  };
  {
    auto w = Window();
    EXPECT_FALSE(w->LanguageChosen());
    // An offer takes effect only while no language has been chosen. It switches the texts and the
    // code page but leaves LanguageChosen false.
    w->OfferBrowserLanguage("en-US");
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_FALSE(w->LanguageChosen()) << "the browser's language is not a choice";
    w->OpenCommand(Sample());
    w->EnterView(View::Urls);
    EXPECT_TRUE(has(UrlRows(*w), latin)) << "windows-1252 follows English";
    EXPECT_EQ(w->StatusText(), std::to_string(w->ListActions.Count()) + " items listed");
    EXPECT_EQ(w->ComboTimeline.Items.at(0), "Main timeline");
    // From here on the language counts as chosen. Texts already on screen, such as the status line
    // and the timeline names, change without opening the movie again.
    w->ChooseLanguage(Language::Chinese);
    EXPECT_TRUE(has(UrlRows(*w), gbk));
    EXPECT_EQ(w->StatusText(), std::to_string(w->ListActions.Count()) + " 个项目被列出");
    EXPECT_EQ(w->ComboTimeline.Items.at(0), "主时间轴");
    w->OfferBrowserLanguage("en");
    EXPECT_EQ(CurrentLanguage(), Language::Chinese) << "a chosen language wins over the browser's";
    // Until now the code page followed the language. Setting it explicitly ends that: the two
    // switches below would otherwise bring GBK back.
    w->SetEncoding("WINDOWS-1252");
    w->ChooseLanguage(Language::English);
    w->ChooseLanguage(Language::Chinese);
    EXPECT_TRUE(has(UrlRows(*w), latin)) << "a chosen code page stays";
    w->ChooseLanguage(Language::English);
  }
  EXPECT_NE(ReadText(Ini()).find("Language=en\n"), std::string::npos);
  // Without this the English found in the next window could be left over from the first one
  // instead of coming from the settings file.
  SetLanguage(Language::Chinese);
  {
    auto w = Window();
    EXPECT_EQ(CurrentLanguage(), Language::English) << "kept in the settings";
    // Overrides the stored language for this run only. It counts as chosen, so a browser's offer
    // would not replace it.
    w->StartInLanguage(Language::Chinese);
    EXPECT_EQ(CurrentLanguage(), Language::Chinese) << "the start's language wins";
    EXPECT_TRUE(w->LanguageChosen());
  }
  EXPECT_NE(ReadText(Ini()).find("Language=en\n"), std::string::npos) << "the start's language is not kept";
}

TEST_F(MainWindowTest, AddingASymbolShowsTheOtherMoviesSymbolsAndSelectsTheNewLastRow) {
  WriteFile(Path("other.swf"), OtherMovie());
  auto w = Window();
  w->OpenCommand(Sample());
  const int before = w->ListLibrary.Count();
  // The dialog lists the symbols of the other movie. It belongs to one command: after
  // FinishSymbolCommand the window has no symbol dialog, so each command fetches a new pointer.
  SelectSymbolDialog* d = w->BeginAddSymbol(Path("other.swf"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Caption, "选择符号进行添加");
  ASSERT_EQ(d->List.Count(), 4);
  // The folder is remembered as soon as the file is opened for choosing, even if the command is
  // then cancelled.
  EXPECT_EQ(w->Settings.SelectSwfDir, dir_);
  // Cancelling changes nothing.
  d->List.Select(1);
  EXPECT_FALSE(w->FinishSymbolCommand(false));
  EXPECT_EQ(w->ListLibrary.Count(), before);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(w->SymbolDialog(), nullptr);

  d = w->BeginAddSymbol(Path("other.swf"));
  d->List.Select(1);  // the shape filled with the bitmap
  EXPECT_TRUE(w->FinishSymbolCommand(true));
  EXPECT_TRUE(w->Modified);
  ASSERT_EQ(w->ListLibrary.Count(), before + 2) << "the shape and the bitmap it needs";
  // Rows count from 0, so the last of before + 2 rows is before + 1.
  EXPECT_EQ(w->ListLibrary.Selected, before + 1);
  EXPECT_NE(w->ListLibrary.Rows.back().Caption.find("Graphic"), std::string::npos) << w->ListLibrary.Rows.back().Caption;

  // Sorted the other way round, the symbol added is the one selected, wherever it stands.
  w->SortBy(View::Library, 0);
  // The second sort by the same column reverses it, so a symbol added last in the movie need not
  // stand last in the list.
  w->SortBy(View::Library, 0);
  d = w->BeginAddSymbol(Path("other.swf"));
  d->List.Select(2);  // the edit text
  EXPECT_TRUE(w->FinishSymbolCommand(true));
  const ListRow& added = w->ListLibrary.Rows.at(static_cast<size_t>(w->ListLibrary.Selected));
  EXPECT_EQ(added.Caption.find("Editable Text"), 0u) << added.Caption;
  // Together with the caption this shows that the selection follows the symbol and not the end of
  // the list.
  EXPECT_LT(w->ListLibrary.Selected, w->ListLibrary.Count() - 1);
}

TEST_F(MainWindowTest, ReplacingKeepsThePlaceAndALayerCannotShowItsOwnSprite) {
  // A shape (1) and a sprite (2) whose only layer shows the shape.
  WriteFile(Path("nested.swf"), SwfBuilder(5)
                                    .Raw(Shape(1))
                                    .Raw(Sprite(2, 1, Cat({PlaceObject(1, 1), {0x40, 0}})))
                                    .Raw(PlaceObject(2, 1))
                                    .ShowFrame()
                                    .End()
                                    .Build());
  WriteFile(Path("other.swf"), OtherMovie());
  auto w = Window();
  w->OpenCommand(Path("nested.swf"));
  // The main timeline and the sprite's. The shape has none and is not listed.
  ASSERT_EQ(w->ComboTimeline.Items.size(), 2u);
  w->SelectTimeline(1);  // the sprite's timeline
  w->SelectFrame(0);
  ASSERT_EQ(w->ListLayers.Count(), 1);
  SelectListItem(w->ListLayers, 0);
  // BeginChangeLayer works on the layer selected here, which lies inside sprite 2.
  w->SelectLayer(0);
  const std::string layer = w->ListLayers.Rows[0].Caption;
  SelectSymbolDialog* d = w->BeginChangeLayer();
  ASSERT_TRUE(d);
  d->List.Select(1);  // the sprite itself
  // Choosing the sprite for its own layer would make it contain itself. The refusal must leave the
  // layer and the Modified flag as they were.
  EXPECT_FALSE(w->FinishSymbolCommand(true));
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(w->ListLayers.Rows[0].Caption, layer);
  ASSERT_FALSE(shownLogs.empty());
  EXPECT_EQ(ErrorCount(), 0) << "the refusal was shown in the log";

  // Replacing the shape keeps its row, its ID and the sprite's placement of it.
  SelectListItem(w->ListLibrary, 0);
  w->SelectLibrary(0);
  // The replacement comes from another movie but takes over the place of the row selected in the
  // library.
  d = w->BeginReplaceSymbol(Path("other.swf"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Caption, "选择符号来替换选择的符号通过");
  d->List.Select(2);  // the edit text
  EXPECT_TRUE(w->FinishSymbolCommand(true));
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->ListLibrary.Selected, 0);
  EXPECT_EQ(w->ListLibrary.Rows[0].Caption, "Editable Text 1");
  // The layer was not edited. It names the new symbol because it refers to an ID, and that ID now
  // belongs to the edit text.
  EXPECT_NE(w->ListLayers.Rows[0].Caption.find("Editable Text 1"), std::string::npos) << w->ListLayers.Rows[0].Caption;
}

TEST_F(MainWindowTest, ModifyingAnEditTextOrAnImport) {
  WriteFile(Path("other.swf"), OtherMovie());
  auto w = Window();
  w->OpenCommand(Path("other.swf"));
  w->SelectLibrary(0);
  // No value is returned when the symbol has nothing to modify, which differs from an empty text.
  EXPECT_FALSE(w->BeginModifySymbol()) << "a bitmap has no text";
  SelectListItem(w->ListLibrary, 2);
  w->SelectLibrary(2);
  EXPECT_EQ(w->BeginModifySymbol(), "old text");
  // Neither cancelling nor confirming the same text counts as a change, so Modified stays false
  // after both.
  EXPECT_FALSE(w->FinishModifySymbol(false, "new")) << "cancelled";
  EXPECT_FALSE(w->FinishModifySymbol(true, "old text")) << "unchanged";
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(w->FinishModifySymbol(true, "新的文字"));
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->ListLibrary.Selected, 2);
  EXPECT_EQ(w->BeginModifySymbol(), "新的文字");
  SelectListItem(w->ListLibrary, 3);
  w->SelectLibrary(3);
  // For an import the text to modify is the address of the movie it is taken from.
  EXPECT_EQ(w->BeginModifySymbol(), "lib.swf");
}

TEST_F(MainWindowTest, ChangingAndHidingALayer) {
  WriteFile(Path("other.swf"), OtherMovie());
  auto w = Window();
  w->OpenCommand(Path("other.swf"));
  w->SelectFrame(0);
  ASSERT_EQ(w->ListLayers.Count(), 3);
  const std::string first = w->ListLayers.Rows[0].Caption;
  // The frame is selected but no layer, so there is nothing to change and no dialog is made.
  EXPECT_EQ(w->BeginChangeLayer(), nullptr) << "no layer selected";
  SelectListItem(w->ListLayers, 0);
  w->SelectLayer(0);
  SelectSymbolDialog* d = w->BeginChangeLayer();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Caption, "选择符号来改变层通过");
  d->List.Select(2);  // the edit text
  EXPECT_TRUE(w->FinishSymbolCommand(true));
  EXPECT_TRUE(w->Modified);
  // The caption names the symbol shown, so it has to differ after the change, while the selected
  // row and the number of layers stay the same.
  EXPECT_NE(w->ListLayers.Rows[0].Caption, first);
  EXPECT_EQ(w->ListLayers.Selected, 0);
  EXPECT_EQ(w->StatusText(), "3 个项目被列出");

  // Answers are used up in order: the first call is refused, the second carried out. Both
  // questions are checked below.
  Prompts().script = {Answer::No, Answer::Yes};
  EXPECT_FALSE(w->HideLayerCommand());
  EXPECT_TRUE(w->HideLayerCommand());
  EXPECT_EQ(Prompts().questions, (std::vector<std::string>{"隐藏这一层吗?", "隐藏这一层吗?"}));
  // A hidden layer no longer shows a symbol, so it cannot be hidden again.
  EXPECT_FALSE(w->Enabled.HideLayer);
}

TEST_F(MainWindowTest, ThePreviewPlaysTheSelectedEntryAndTheBlankMovieOtherwise) {
  auto w = Window();
  ASSERT_TRUE(w->Preview.Open) << "open at first start";
  // With no movie open the preview holds the blank movie, which is not played. Entries of a movie
  // are written to a second file, so the file name tells which of the two is shown.
  EXPECT_EQ(w->Preview.File, Path("lkf20clr.lkf"));
  EXPECT_FALSE(w->Preview.Play);
  w->OpenCommand(Sample());
  // The refill selected the first URL row: its frame is previewed, without its actions.
  EXPECT_EQ(w->Preview.File, Path("lkf20tmp.lkf"));
  EXPECT_TRUE(w->Preview.Play);
  // Reads the size at each call, because the preview file is written again under the same name.
  const auto size = [&] { return std::filesystem::file_size(Path("lkf20tmp.lkf")); };
  w->EnterView(View::Urls);
  w->RefreshPreview();
  // Measured before the switch. Comparing sizes shows that something was added without fixing the
  // exact bytes.
  const auto stripped = size();
  w->ToggleEnableActions();
  EXPECT_GT(size(), stripped) << "with actions the frame's script is written too";

  // The movie itself (the main timeline) shows the blank movie.
  w->EnterView(View::Timelines);
  w->SelectTimeline(0);
  EXPECT_EQ(w->Preview.File, Path("lkf20clr.lkf"));
  // A timeline of a symbol can be previewed, unlike the main one.
  w->SelectTimeline(1);  // a button
  EXPECT_EQ(w->Preview.File, Path("lkf20tmp.lkf"));

  // The colour dialog: OK takes the colour, Cancel the movie's own.
  const unsigned version = w->Preview.Version;
  w->SetBackground("00ff00");
  // The colour is stored in upper case, whatever was typed.
  EXPECT_EQ(w->Preview.Background, "00FF00");
  EXPECT_GT(w->Preview.Version, version);
  w->SetBackground("");
  EXPECT_EQ(w->Preview.Background, "FFFFFF");

  // Closed, the preview writes nothing and the next start keeps it closed.
  w->TogglePreview();
  EXPECT_FALSE(w->Preview.Open);
  // Deleted on purpose: if selecting a timeline still wrote the preview, the file would be there
  // again.
  std::filesystem::remove(Path("lkf20tmp.lkf"));
  w->SelectTimeline(1);
  EXPECT_FALSE(std::filesystem::exists(Path("lkf20tmp.lkf")));
  // Ends the window so that the closed state reaches the settings file read by the next one.
  w.reset();
  EXPECT_FALSE(Window()->Preview.Open);
}

// A player shown a movie with an import has fetched the imported movie: it is made anew before
// the next movie, and only then.
TEST_F(MainWindowTest, ThePlayerIsMadeAnewAfterItShowedAnImport) {
  // Imports one symbol, ID 1, known as "art" in lib.swf. Frame 1 places it and nothing removes it,
  // so it is still shown in frame 2.
  const Bytes import = TagBytes(57, Cat({Str("lib.swf"), U16(1), U16(1), Str("art")}));
  const Bytes script = DoAction(Asm().GetUrl("http://a.example/", "").Build());
  WriteFile(Path("imports.swf"), SwfBuilder(6)
                                     .Raw(import).Raw(PlaceObject(1, 1)).Raw(script).ShowFrame()
                                     .Raw(DoAction(Asm().GetUrl("http://b.example/", "").Build())).ShowFrame()
                                     .End().Build());
  auto w = Window();
  ASSERT_TRUE(w->Preview.Open);
  w->OpenCommand(Path("imports.swf"));
  w->EnterView(View::Urls);
  w->SelectRow(View::Urls, 0);  // frame 1, which shows the imported symbol
  // Taken after frame 1 has been shown, so the steps below are counted from a player that already
  // holds an import.
  const unsigned made = w->Preview.Recreations;
  w->SelectRow(View::Urls, 1);  // frame 2 shows it too, so the import is written again
  // What matters is the movie shown before, not the new one: each step below that follows an
  // import adds one, up to made + 3.
  EXPECT_EQ(w->Preview.Recreations, made + 1);
  w->RefreshPreview();
  EXPECT_EQ(w->Preview.Recreations, made + 2);
  // The blank movie after it is shown by a new player, and one after that by the same one.
  w->EnterView(View::Timelines);
  w->SelectTimeline(0);
  EXPECT_EQ(w->Preview.Recreations, made + 3);
  w->SelectTimeline(0);
  // The movie before this one was the blank movie, which imports nothing, so the player is kept.
  EXPECT_EQ(w->Preview.Recreations, made + 3);
}

TEST_F(MainWindowTest, TheUrlPageNumbersTheActionsAsTheCommandLineDoesAndSaysWhereEachGoes) {
  auto w = Window();
  w->OpenCommand(Sample());
  // `linkforge urls` numbers the calls ForEachUrlAct hands it, in that order.
  std::vector<std::string> listed;
  // Collects the same calls independently of the window, in the order the numbers are given.
  ForEachUrlAct(w->Movie(), [&](UrlCallRow& item) { listed.push_back(UrlActText(&item)); });
  ASSERT_EQ(w->ListActions.Count(), static_cast<int>(listed.size()));
  // In any order each row keeps its number.
  w->SortBy(View::Urls, UrlColAddress);
  // Numbers begin at 1 and the collected texts at 0, hence the subtraction: number 7 belongs to
  // listed[6].
  for (const ListRow& r : w->ListActions.Rows)
    EXPECT_EQ(r.Text(UrlColAction), listed.at(std::stoul(r.Text(UrlColNumber)) - 1)) << r.Caption;
  // Looks a row up by its number, since the list is still sorted by address. A missing number
  // gives a text that cannot match and makes the failure easy to read.
  const auto where = [&](const std::string& number) {
    for (const ListRow& r : w->ListActions.Rows)
      if (r.Text(UrlColNumber) == number) return r.Text(UrlColAddress) + " | " + r.Text(UrlColTarget) + " | " + r.Text(UrlColMethod);
    return std::string("no row");
  };
  EXPECT_EQ(where("1"), "http://example.com/ | _blank | ");
  EXPECT_EQ(where("2"), "intro.swf | _level2 | 不发送");
  EXPECT_EQ(where("3"), "vars.txt |  | GET") << "the datum that names the method";
  EXPECT_EQ(where("5"), "fscommand:quit |  | ");
  EXPECT_EQ(where("7"), "http://post.example.com/ |  | 发送使用 POST");
}

TEST_F(MainWindowTest, EveryPageFiltersAndSortsItsRowsAndACommandTakesTheRowShown) {
  auto w = Window();
  w->OpenCommand(Sample());
  struct Case {
    View view;
    // A reference, so each case sees the live list after its filter was set. The window is
    // declared earlier and outlives the cases.
    const ListView& list;
    const char* filter;
    std::vector<std::string> captions;  // what is left, as filled
  };
  const std::vector<Case> cases = {
      {View::Urls, w->ListActions, "post", {"7"}},
      {View::Urls, w->ListActions, "FRAME 1", {"1", "2", "3", "4", "5"}},
      {View::Urls, w->ListActions, "_level", {"2", "9"}},
      {View::Library, w->ListLibrary, "button", {"Button 2", "Button 3"}},
      {View::Strings, w->ListStrings, "button.EXAMPLE", {"Button 2, on Release"}},
  };
  for (const Case& c : cases) {
    w->SetFilter(c.view, c.filter);
    std::vector<std::string> captions;
    for (const ListRow& r : c.list.Rows) captions.push_back(r.Caption);
    EXPECT_EQ(captions, c.captions) << c.filter;
    EXPECT_EQ(c.list.Selected, 0) << c.filter << ": the first row left is selected";
    // Setting a filter also moves the focus to that page's view.
    EXPECT_EQ(w->Focused, c.view);
    // Several cases use the same page, so the filter is removed before the next one.
    w->SetFilter(c.view, "");
  }
  // The frames of a timeline, and its layers.
  w->SelectTimeline(static_cast<int>(w->ComboTimeline.Items.size()) - 1);  // the sprite's
  ASSERT_EQ(w->ListFrames.Count(), 2);
  w->SetFilter(View::Frames, "2");
  ASSERT_EQ(w->ListFrames.Count(), 1);
  // The only row left still knows that it is the second frame, so selecting it would not lead to
  // frame 1.
  EXPECT_EQ(w->ListFrames.Rows[0].Source, 1);
  w->SetFilter(View::Frames, "");

  // Sorted by number, the other way round; the strings sorted and filtered, then one edited.
  w->SortBy(View::Urls, UrlColNumber);
  w->SortBy(View::Urls, UrlColNumber);
  // Nine calls, compared as numbers and in descending order.
  EXPECT_EQ(w->ListActions.Rows.front().Caption, "9");
  EXPECT_EQ(w->ListActions.Rows.back().Caption, "1");
  w->SetFilter(View::Strings, "example.com");
  // Column 0 is the caption, so column 2 is the second of the sub-items, the text itself. Sorting
  // twice gives descending order.
  w->SortBy(View::Strings, 2);
  w->SortBy(View::Strings, 2);
  Click(*w, View::Strings, w->ListStrings, 0);
  EXPECT_EQ(w->BeginEditString(), "http://例子.example.com/") << "the largest text, whatever the strings' own order";
  // With a filter and a reversed order in force, row 0 is not the first string of the movie. The
  // edit has to find its string through the row's source.
  ASSERT_TRUE(w->FinishEditString(true, "http://new.example.org/"));
  EXPECT_NE(std::find(UrlRows(*w).begin(), UrlRows(*w).end(), "Frame 1 | getURL (\"http://new.example.org/\");"), UrlRows(*w).end());
  // Disable takes the row shown: the first by address.
  w->SortBy(View::Urls, UrlColAddress);
  // Disable works on the row clicked, so the action removed must be the one shown there and not
  // the first one of the movie.
  Click(*w, View::Urls, w->ListActions, 0);
  EXPECT_EQ(w->ListActions.Rows[0].Text(UrlColAddress), "data.txt");
  Prompts().script = {Answer::Yes};
  ASSERT_TRUE(w->DisableAction());
  for (const ListRow& r : w->ListActions.Rows) EXPECT_NE(r.Text(UrlColAddress), "data.txt");
}

TEST_F(MainWindowTest, UndoAndRedoGoBackAndForthUntilTheMovieIsSavedOrClosed) {
  auto w = Window();
  w->OpenCommand(Sample());
  // Set before the first snapshot, since the snapshots contain the filtered list and are compared
  // later with the same filter in place.
  w->SetFilter(View::Strings, "key.example");
  w->ShowPage(0);
  // Three states are recorded: opened, disabled and edited. Undo walks from the last to the first
  // and Redo back again, and each must match exactly.
  const auto opened = Everything(*w);
  EXPECT_FALSE(w->Enabled.Undo || w->Enabled.Redo);
  EXPECT_FALSE(w->Undo());
  // Two changes: the first action disabled, then a string edited on the strings page.
  Click(*w, View::Urls, w->ListActions, 0);
  Prompts().script = {Answer::Yes};
  ASSERT_TRUE(w->DisableAction());
  const auto disabled = Everything(*w);
  // The two changes are made on different pages, so the test can see that Undo returns to the page
  // of the change it takes back.
  w->ShowPage(3);
  Click(*w, View::Strings, w->ListStrings, 0);
  ASSERT_TRUE(w->FinishEditString(true, "http://archive.example.org/key"));
  const auto edited = Everything(*w);
  EXPECT_TRUE(w->Enabled.Undo);
  EXPECT_FALSE(w->Enabled.Redo);

  ASSERT_TRUE(w->Undo());
  EXPECT_EQ(Everything(*w), disabled);
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->ActivePage, 3) << "back where the change was made";
  // The selection is restored too: the string that was edited is ready to be edited again.
  EXPECT_EQ(w->BeginEditString(), "http://key.example.com/");
  ASSERT_TRUE(w->Undo());
  EXPECT_EQ(Everything(*w), opened);
  // Modified is worked out from the position in the history, so it clears when the last change is
  // taken back and is set again by Redo.
  EXPECT_FALSE(w->Modified) << "the movie is as it was opened";
  EXPECT_EQ(w->ActivePage, 0);
  EXPECT_EQ(w->ListActions.Selected, 0) << "the action that was disabled";
  EXPECT_FALSE(w->Enabled.Undo);
  EXPECT_TRUE(w->Enabled.Redo);
  // Nothing is left to undo, so the call returns false, and the checks after it show that it did
  // not disturb the steps kept for Redo.
  EXPECT_FALSE(w->Undo());

  ASSERT_TRUE(w->Redo());
  EXPECT_EQ(Everything(*w), disabled);
  EXPECT_TRUE(w->Modified);
  ASSERT_TRUE(w->Redo());
  EXPECT_EQ(Everything(*w), edited);
  EXPECT_FALSE(w->Redo());
  // Leaves one undone step waiting, which the next change has to discard.
  ASSERT_TRUE(w->Undo());

  // A new change forgets what was undone.
  Click(*w, View::Urls, w->ListActions, 0);
  Prompts().script = {Answer::Yes};
  ASSERT_TRUE(w->DisableAction());
  EXPECT_FALSE(w->Enabled.Redo);
  EXPECT_FALSE(w->Redo());
  EXPECT_TRUE(w->Enabled.Undo);

  // Saved, the movie is what its file holds: nothing to undo or redo.
  ASSERT_TRUE(w->Undo());
  ASSERT_TRUE(w->SaveCommand(Path("saved.swf")));
  EXPECT_FALSE(w->Enabled.Undo || w->Enabled.Redo || w->Modified);
  EXPECT_FALSE(w->Undo());
  EXPECT_FALSE(w->Redo());

  // Closed by opening another: likewise.
  Click(*w, View::Urls, w->ListActions, 0);
  // Two questions follow: the first Yes confirms the disabling, the second lets the changed movie
  // go when the next one is opened.
  Prompts().script = {Answer::Yes, Answer::Yes};
  ASSERT_TRUE(w->DisableAction());
  ASSERT_TRUE(w->OpenCommand(Path("saved.swf")));
  EXPECT_FALSE(w->Enabled.Undo || w->Undo());
}

// Each command that changes the movie, undone and redone: the window shows what it showed
// before, and after.
TEST_F(MainWindowTest, EveryChangeOfTheMovieCanBeUndoneAndRedone) {
  WriteFile(Path("other.swf"), OtherMovie());
  // All files are written here, once, and the cases only read them: none of them saves.
  const std::string sample = Sample(), other = Path("other.swf"), as3 = As3Movie();
  struct Case {
    const char* what;
    std::string movie;
    // Selecting and changing are kept apart, so the first snapshot is taken after the selection
    // and differs from the second only by the change.
    std::function<void(MainWindow&)> select, change;
    // Redo shows the movie as a save writes it: a symbol added stands where the file has it.
    bool redoOrdersTheLibrary = false;
  };
  const auto none = [](MainWindow&) {};
  const auto firstUrl = [](MainWindow& w) { Click(w, View::Urls, w.ListActions, 0); };
  // The frame has to be clicked first, since that fills the list of layers.
  const auto firstLayer = [](MainWindow& w) {
    Click(w, View::Frames, w.ListFrames, 0);
    Click(w, View::Layers, w.ListLayers, 0);
  };
  const auto disable = [](MainWindow& w) {
    Prompts().script = {Answer::Yes};
    // A failed ASSERT leaves only this lambda, not the test. The comparison with the earlier
    // snapshot below still notices a change that did not happen.
    ASSERT_TRUE(w.DisableAction());
  };
  const auto editFirstDatum = [](MainWindow& w) {
    auto dialog = w.EditAction();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->FinishEdit(0, "https://edited.example/"));
    w.ActionDialogClosed(*dialog);
  };
  const std::vector<Case> cases = {
      {"edit an action's datum", sample, firstUrl, editFirstDatum},
      {"choose an action's method", sample,
       [](MainWindow& w) { Click(w, View::Urls, w.ListActions, 1); },
       [](MainWindow& w) {
         auto dialog = w.EditAction();
         ASSERT_TRUE(dialog);
         // Row 2 is the method of the call and choice 2 is POST. The second action is used because
         // its data include a method.
         dialog->ChooseMethod(2, 2);
         w.ActionDialogClosed(*dialog);
       }},
      {"disable an action", sample, firstUrl, disable},
      {"edit an ActionScript 3 literal", as3, firstUrl, editFirstDatum},
      {"disable an ActionScript 3 call", as3, firstUrl, disable},
      {"edit a string", sample, [](MainWindow& w) { Click(w, View::Strings, w.ListStrings, 0); },
       [](MainWindow& w) { ASSERT_TRUE(w.FinishEditString(true, "edited")); }},
      {"add a symbol", sample, none,
       [&](MainWindow& w) {
         ASSERT_TRUE(w.BeginAddSymbol(other));
         w.SymbolDialog()->List.Select(1);
         ASSERT_TRUE(w.FinishSymbolCommand(true));
       },
       true},
      {"replace a symbol", sample, [](MainWindow& w) { Click(w, View::Library, w.ListLibrary, 0); },
       [&](MainWindow& w) {
         ASSERT_TRUE(w.BeginReplaceSymbol(other));
         w.SymbolDialog()->List.Select(2);
         ASSERT_TRUE(w.FinishSymbolCommand(true));
       }},
      {"modify a symbol", other, [](MainWindow& w) { Click(w, View::Library, w.ListLibrary, 2); },
       [](MainWindow& w) { ASSERT_TRUE(w.FinishModifySymbol(true, "new text")); }},
      {"change a layer", other, firstLayer,
       [](MainWindow& w) {
         ASSERT_TRUE(w.BeginChangeLayer());
         w.SymbolDialog()->List.Select(2);
         ASSERT_TRUE(w.FinishSymbolCommand(true));
       }},
      {"hide a layer", other, firstLayer,
       [](MainWindow& w) {
         Prompts().script = {Answer::Yes};
         ASSERT_TRUE(w.HideLayerCommand());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case, so its history holds exactly one step.
    auto w = Window();
    ASSERT_TRUE(w->OpenCommand(c.movie));
    c.select(*w);
    const auto before = Everything(*w);
    c.change(*w);
    const auto after = Everything(*w);
    // Without this a change that did nothing would pass all the comparisons below.
    EXPECT_NE(after, before);
    EXPECT_TRUE(w->Modified);
    ASSERT_TRUE(w->Undo());
    EXPECT_EQ(Everything(*w), before);
    EXPECT_FALSE(w->Modified);
    ASSERT_TRUE(w->Redo());
    if (c.redoOrdersTheLibrary) {
      // Sorts a copy and returns it: the same rows must be there, in whichever order they are
      // listed.
      auto sorted = [](std::vector<std::string> rows) { return std::sort(rows.begin(), rows.end()), rows; };
      EXPECT_EQ(sorted(Everything(*w)), sorted(after));
    } else {
      EXPECT_EQ(Everything(*w), after);
    }
    EXPECT_TRUE(w->Modified);
  }
}

TEST_F(MainWindowTest, ASaveOverAFileKeepsWhatItWasOnceAsItsBackup) {
  const std::string movie = Sample();
  // Read before the first save, as the file is overwritten below.
  const Bytes original = ReadFile(movie);
  auto w = Window();
  // Each call disables one more action, so each save has new bytes and the versions can be told
  // apart. Row 0 has to be clicked again because every round starts a new command.
  const auto changeAndSave = [&](const std::string& file) {
    Click(*w, View::Urls, w->ListActions, 0);
    Prompts().script = {Answer::Yes};
    ASSERT_TRUE(w->DisableAction());
    ASSERT_TRUE(w->SaveCommand(file));
  };
  w->OpenCommand(movie);
  changeAndSave(movie);
  EXPECT_EQ(ReadFile(movie + ".orig"), original);
  EXPECT_NE(ReadFile(movie), original);
  // The second save over the same file must not touch the backup, which would otherwise hold the
  // first edited version instead of the original.
  changeAndSave(movie);
  EXPECT_EQ(ReadFile(movie + ".orig"), original);
  EXPECT_FALSE(std::filesystem::exists(movie + ".orig.1")) << "once while the movie is open";
  changeAndSave(Path("new.swf"));
  EXPECT_FALSE(std::filesystem::exists(Path("new.swf.orig"))) << "a new file replaces nothing";

  // Opened again, the first save keeps the file as it was then, beside the earlier backup.
  w->OpenCommand(movie);
  // The file as it stands when it is opened again. This, and not the original, is what the next
  // backup has to contain.
  const Bytes second = ReadFile(movie);
  changeAndSave(movie);
  EXPECT_EQ(ReadFile(movie + ".orig"), original);
  // The name .orig was taken, so a number is added and the earlier backup is left as it was.
  EXPECT_EQ(ReadFile(movie + ".orig.1"), second);
  // The option off, no copy is kept.
  w->Settings.KeepBackup = false;
  w->OpenCommand(movie);
  changeAndSave(movie);
  EXPECT_FALSE(std::filesystem::exists(movie + ".orig.2"));
  // Goes through everything left in the folder to make sure no working file of a save, with the
  // program's name in it, remains beside the movies.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find("linkforge"), std::string::npos) << entry.path() << " left behind";
  // The option is written to the settings only when the window ends.
  w.reset();
  EXPECT_NE(ReadText(Ini()).find("KeepBackup=0\n"), std::string::npos);
}

TEST_F(MainWindowTest, ASaveNeverReplacesWhatIsNotARegularFile) {
  std::filesystem::create_directory(Path("folder.swf"));
  // A pipe made without a reader or writer: an ordinary open of it could wait for the other end,
  // so the kind of file has to be checked first.
  ASSERT_EQ(mkfifo(Path("pipe.swf").c_str(), 0600), 0);
  auto w = Window();
  w->OpenCommand(Sample());
  w->Modified = true;
  for (const std::string name : {"folder.swf", "pipe.swf"}) {
    EXPECT_FALSE(w->SaveCommand(Path(name))) << name;
    EXPECT_TRUE(w->Modified);
    // symlink_status looks only at the entry itself and opens nothing, so the check does not block
    // on the pipe. If a save had put a regular file there, its type would show it.
    const auto kind = std::filesystem::symlink_status(Path(name)).type();
    EXPECT_TRUE(kind == std::filesystem::file_type::directory || kind == std::filesystem::file_type::fifo) << name;
    // Refusing has to come before the backup step, so no copy or renamed original is left behind
    // either.
    EXPECT_FALSE(std::filesystem::exists(Path(name) + ".orig"));
  }
}

TEST(BundledSample, IsTheFixtureBuildersMovie) {
  // `make run` opens it; it must stay what the builder makes today.
  std::ifstream in(std::string(LINKFORGE_SOURCE_DIR) + "/examples/sample.swf", std::ios::binary);
  // The extra parentheses round the first iterator are needed: without them the line would declare
  // a function instead of reading the file's bytes.
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, SampleMovie()) << "regenerate with: linkforge_fixtures DIR; cp DIR/sample.swf examples/";
}

}  // namespace
}  // namespace lf
