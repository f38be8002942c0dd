// Busy sessions: nesting, progress, the ready text and the guards.
#include "foundation/StatusManager.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace lf {
namespace {

using test::Prompts;
using test::RecordingStatusSink;
using test::ThrownText;

TEST(StatusManager, NestedSessionsShowTheInnermostAndRestoreTheOuter) {
  RecordingStatusSink sink;
  SetStatusSink(&sink);
  EXPECT_EQ(sink.text, "就绪.");
  StartBusy("正载入 SWF");
  EXPECT_EQ(sink.text, "正载入 SWF...");
  EXPECT_TRUE(sink.busy);
  // Gives the outer session a percentage of its own, so that the inner one's start at 0 and the
  // later return to 40 can be told apart.
  SetProgress(40);
  StartBusy("输入帧");
  EXPECT_EQ(sink.text, "输入帧...");
  EXPECT_EQ(sink.percent, 0);
  // Progress is clamped to 0 through 100: 150 shows as 100 and -5 as 0.
  SetProgress(150);
  EXPECT_EQ(sink.percent, 100);
  SetProgress(-5);
  EXPECT_EQ(sink.percent, 0);
  EndBusy();
  EXPECT_EQ(sink.text, "正载入 SWF...");
  EXPECT_EQ(sink.percent, 40);
  EndBusy();
  EXPECT_EQ(sink.text, "就绪.");
  EXPECT_FALSE(sink.busy);
  // The sink is a local, so it must be detached before it goes out of scope.
  SetStatusSink(nullptr);
}

TEST(StatusManager, EndBusyWithoutSessionAndTheExitCheck) {
  // With no session open the call only warns; the count stays at 0 and does not go negative.
  EndBusy();
  EXPECT_EQ(Prompts().messages.back(), "Debug Warning: EndBusy:Session=0");
  EXPECT_EQ(SessionNo(), 0);
  {
    BusySession open("Renumbering IDs");
    CheckSessionsAtExit();
    EXPECT_EQ(Prompts().messages.back(), "Debug Warning: StatusManager.Finalization:SessionNo>0");
  }
  EXPECT_EQ(SessionNo(), 0);
}

TEST(StatusManager, TheHundredAndSecondNestedSessionAsks) {
  // The 101st call finds 100 sessions open, which is not above 100. The 102nd finds 101 and asks;
  // refused, it throws without being counted.
  for (int i = 0; i < 101; ++i) StartBusy("x");
  EXPECT_TRUE(Prompts().questions.empty());
  EXPECT_EQ(ThrownText([] { StartBusy("x"); }), "StartBusy:SessionNo>100");
  EXPECT_EQ(Prompts().questions.back(), "StartBusy:SessionNo>100, continue?");
  EXPECT_EQ(SessionNo(), 101);
  while (SessionNo() > 0) EndBusy();
}

}  // namespace
}  // namespace lf
