// The action dialog's data list and script text, the method dialog and the error-log dialog.
#include "ui/EditDialogs.h"

#include <gtest/gtest.h>

#include "actions/ActScript.h"
#include "actions/PushData.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/Streams.h"
#include "support/TestSupport.h"
#include "timeline/SwfMovie.h"
#include "ui/ErrorLogDialog.h"

namespace lf {
namespace {

using namespace test;

// The first URL call of a one-frame movie whose frame runs the script.
struct OneCall {
  // Declared before items, so it is destroyed after them: the rows found in the movie go first.
  Scoped<SwfMovie> flash;
  std::vector<UrlCallRow> items;
  // The script is the only action of the only frame, so the rows come in the order of its calls.
  explicit OneCall(const Bytes& script) {
    ImportBytes(*flash, SwfBuilder(5).Raw(DoAction(script)).ShowFrame().End().Build());
    items = FindUrlActs(flash.p);
  }
  // The dialog receives a plain pointer to the expression held by items, so the OneCall has to
  // outlive the dialog. at(0) throws when the script contains no URL call.
  std::unique_ptr<EditExpDialog> Open() const {
    const UrlCallRow* item = &items.at(0);
    return std::make_unique<EditExpDialog>(item->Exp.get(), LocationSwfVersion(&item->Location),
                                           LocationStrings(&item->Location));
  }
};

// Puts the image index before the caption, so one comparison checks both. In these tests 0 marks
// the address, 1 the target and 2 the method.
std::vector<std::string> Captions(const ListView& v) {
  std::vector<std::string> out;
  for (const auto& r : v.Rows) out.push_back(std::to_string(r.Image) + ":" + r.Caption);
  return out;
}

TEST(EditExpDialog, ChoosingPostRewritesTheScriptAndKeepsTheRow) {
  // 0x80 has both method bits clear, which is why the method row starts as "not sent" and the
  // checked choice is 0. The target _level1 is what turns the text into the form with a level
  // number.
  OneCall call(Asm().Push({"u.txt", "_level1"}).GetUrl2(0x80).Build());
  auto d = call.Open();
  EXPECT_EQ(Captions(d->Data), (std::vector<std::string>{"0:u.txt", "1:_level1", "2:不发送"}));
  EXPECT_EQ(d->Script.Text(), "loadVariablesNum (\"u.txt\", 1);\n");
  ASSERT_TRUE(d->IsMethodRow(2));
  EXPECT_FALSE(d->CanEditInPlace(2));
  EXPECT_EQ(MethodDialogChecked(d->MethodFlags(2)), 0);
  // Choice 2 is POST. Only the low bits change: 0x80 | 0x02 = 0x82, as checked below.
  d->ChooseMethod(2, MethodDialogResult(2));
  EXPECT_TRUE(d->Changed);
  EXPECT_EQ(d->Script.Text(), "loadVariablesNum (\"u.txt\", 1, \"POST\");\n");
  EXPECT_EQ(d->Data.Rows[2].Caption, "发送使用 POST");
  EXPECT_EQ(d->Data.Selected, 2);
  EXPECT_EQ(d->Data.Focused, 2);
  // The flags above the method bits stay.
  EXPECT_EQ(d->MethodFlags(2), 0x82);
  EXPECT_FALSE(d->Script.Runs.empty()) << "the script text is coloured";
}

TEST(EditExpDialog, WhichPushedValuesCanBeTyped) {
  // A 16-bit constant-pool reference cannot; an 8-bit one can and becomes a string.
  const Bytes pool = Cat({U16(2), Str("a"), Str("b")});
  // Two calls are built, but the dialog opens on the first. Its push record holds an 8-bit
  // reference to entry 0 and a 16-bit reference to entry 1, so one record gives both cases.
  OneCall call(Asm()
                   .Rec(0x88, pool)
                   .Rec(0x96, {0x08, 0x00, 0x09, 0x01, 0x00})  // constant 0, constant16 1
                   .GetUrl2(0)
                   .Push({Reg{1}, "_self"})
                   .GetUrl2(0)
                   .Build());
  auto d = call.Open();
  ASSERT_EQ(d->Data.Count(), 3);
  EXPECT_TRUE(d->CanEditInPlace(0)) << "8-bit constant";
  EXPECT_FALSE(d->CanEditInPlace(1)) << "16-bit constant";
  // FinishEdit refuses on its own as well, so a caller that did not ask CanEditInPlace first
  // cannot change the value.
  EXPECT_FALSE(d->FinishEdit(1, "x"));
  EXPECT_FALSE(d->Changed);
  EXPECT_TRUE(d->FinishEdit(0, "u.swf"));
  EXPECT_TRUE(d->Changed);
  // Typing replaces the reference with a literal string in the push.
  EXPECT_EQ(UrlDatumPushType(d->Datum(0)), PushType_String);

  OneCall reg(Asm().Push({Reg{1}, "_self"}).GetUrl2(0).Build());
  auto r = reg.Open();
  // A register is no datum at all: only the target and the method are listed.
  EXPECT_EQ(Captions(r->Data), (std::vector<std::string>{"1:_self", "2:不发送"}));
  // Row 0 is the target here, not the address: a row's number does not tell what it holds when a
  // value is left out.
  EXPECT_TRUE(r->CanEditInPlace(0));
}

// The two low bits decide: 0x42 & 3 = 2 is POST, while 0xC3 & 3 = 3 sets both and gives -1, no
// choice. The way back maps -1 to 0, so closing without a choice sends nothing.
TEST(MethodDialog, BothFlagsCheckNothingAndWarn) {
  EXPECT_EQ(MethodDialogChecked(0x42), 2);
  EXPECT_EQ(MethodDialogChecked(0xC3), -1);
  EXPECT_EQ(LastLogLine(), "所有的 GET 和 POST 方法标签被设定. [Warning]");
  EXPECT_EQ(MethodDialogResult(-1), 0);
}

TEST(ErrorLogDialog, ShowsTheCountAndAtMostAThousandRowsThenEmptiesTheLog) {
  ErrorLogDialog dialog;
  EXPECT_FALSE(dialog.Fill()) << "an empty log shows nothing";
  // Queued before the loop, so that a question raised while the log fills up finds an answer.
  Prompts().script.assign(20, Answer::Yes);
  for (int i = 0; i < 1500; ++i) Warning(std::string("w").append(std::to_string(i)));
  // Taken before Fill, which empties the log. The dialog's text must give this full number
  // although only 1000 rows are kept.
  const int32_t count = ErrorCount();
  ASSERT_GE(count, 1500);
  ASSERT_TRUE(dialog.Fill());
  EXPECT_EQ(dialog.CountText, std::to_string(count) + " 个错误");
  ASSERT_EQ(dialog.Rows.size(), 1000u);
  // Rows are numbered from 1, and the ones kept are the oldest.
  EXPECT_EQ(dialog.Rows[0].No, 1);
  EXPECT_EQ(dialog.Rows[0].Text, "w0. [Warning]");
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace lf
