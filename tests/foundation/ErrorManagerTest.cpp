// The error log's line formats, its questions and the small utilities.
#include "foundation/ErrorManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/Files.h"
#include "foundation/TextFormat.h"
#include "platform/Prompter.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::LastLogLine;
using test::Prompts;
using test::ThrownText;

// The question and the log line carry the added ", continue?", but the exception holds the bare
// message. A refusal is logged before it is thrown, so the line is there in both outcomes.
TEST(ErrorManager, EachAnswerIsLoggedWithItsSuffixAndDecidesWhetherToGoOn) {
  struct Case {
    Answer answer;
    const char* line;
    bool continues;
  };
  const Case cases[] = {
      {Answer::Yes, "Bad tag, continue? [Yes]", true},
      {Answer::YesToAll, "Bad tag, continue? [YesToAll]", true},
      {Answer::NoToAll, "Bad tag, continue? [NoToAll]", false},
      {Answer::No, "Bad tag, continue? [No]", false},
  };
  for (const Case& c : cases) {
    // Without this reset the YesToAll of the second case would answer the NoToAll case, and its
    // prompt would not appear.
    ResetErrors();
    Prompts().script = {c.answer};
    const std::string thrown = ThrownText([] { ErrorContinue("Bad tag"); });
    EXPECT_EQ(thrown, c.continues ? "<no exception>" : "Bad tag");
    EXPECT_EQ(LastLogLine(), c.line);
    EXPECT_EQ(Prompts().questions.back(), "Bad tag, continue?");
  }
}

// Both calls add one line to the log, and only the critical one throws. Log lines are numbered
// from 1.
TEST(ErrorManager, WarningAndCriticalErrorLines) {
  Warning("Tag.ImportFrom:Possible parse error");
  EXPECT_EQ(LastLogLine(), "Tag.ImportFrom:Possible parse error. [Warning]");
  EXPECT_EQ(ThrownText([] { CriticalError("Dict.AddChrTag:invalid ChrID"); }), "Dict.AddChrTag:invalid ChrID");
  EXPECT_EQ(LastLogLine(), "Dict.AddChrTag:invalid ChrID. [Critical Error]");
  EXPECT_EQ(ErrorCount(), 2);
  EXPECT_EQ(ErrorLine(1), "Tag.ImportFrom:Possible parse error. [Warning]");
}

TEST(ErrorManager, TheHundredAndFirstLineAsksAndTheNextQuestionComesAfterTwoHundred) {
  Prompts().script = {Answer::Yes, Answer::Yes};
  for (int i = 0; i < 100; ++i) Warning("w");
  EXPECT_TRUE(Prompts().questions.empty());
  Warning("w");  // line 101
  ASSERT_EQ(Prompts().questions.size(), 1u);
  EXPECT_EQ(Prompts().questions[0], "Warning:ErrorCount>MaxError, continue?");
  // The question is the last line, so the warning that crossed the limit was logged before it.
  EXPECT_EQ(LastLogLine(), "Warning:ErrorCount>MaxError, continue? [Yes]");
  // A Yes raises the limit from 100 to 200 instead of switching the check off.
  EXPECT_EQ(MaxError(), 200);
  // The question's own line counts: 102 lines now, so 98 more warnings reach 200.
  for (int i = 0; i < 98; ++i) Warning("w");
  EXPECT_EQ(Prompts().questions.size(), 1u);
  Warning("w");  // line 201
  EXPECT_EQ(Prompts().questions.size(), 2u);
}

// The flood question is for a person: under a fixed answer (a script, a pipe) a No would end a
// listing for its warnings alone, and while an exception unwinds a second one ends the program.
TEST(ErrorManager, AFloodOfWarningsAsksOnlyAPersonAndNeverWhileUnwinding) {
  // All 350 warnings pass both limits, yet the count stays at exactly 350: no question was put,
  // since its own line would have been counted too.
  FixedPrompter no(Answer::No);
  SetPrompter(&no);
  EXPECT_EQ(ThrownText([] {
              for (int i = 0; i < 350; ++i) Warning("w");
            }),
            "<no exception>");
  EXPECT_EQ(ErrorCount(), 350);
  // The scripted prompter must come back before the local one goes out of scope, and the second
  // half needs it to record questions.
  SetPrompter(&Prompts());

  ResetErrors();
  // The log is filled to its limit, so the next warning would normally ask. The scripted No would
  // then make it throw.
  Prompts().script = {Answer::No};
  for (int i = 0; i < 100; ++i) Warning("w");
  // Its destructor runs while the exception below unwinds. A throw from there would terminate the
  // program, so the warning has to be logged without a question.
  struct WarnsWhenDestroyed {
    ~WarnsWhenDestroyed() { Warning("while unwinding"); }
  };
  EXPECT_EQ(ThrownText([] {
              WarnsWhenDestroyed w;
              throw MyException("first");
            }),
            "first");
  EXPECT_TRUE(Prompts().questions.empty());
  EXPECT_EQ(LastLogLine(), "while unwinding. [Warning]");
}

// The two "to all" answers are remembered, and later questions skip the prompter. Their log lines
// then show the plain [Yes] or [No], so the longer suffix marks the moment the choice was made.
TEST(ErrorManager, YesToAllAndNoToAllAnswerLaterQuestionsUntilReset) {
  Prompts().script = {Answer::YesToAll};
  ErrorContinue("first");
  ErrorContinue("second");
  EXPECT_TRUE(YesToAll());
  EXPECT_EQ(Prompts().questions.size(), 1u);
  EXPECT_EQ(LastLogLine(), "second, continue? [Yes]");

  ResetErrors();
  EXPECT_FALSE(YesToAll());
  Prompts().script = {Answer::NoToAll};
  EXPECT_EQ(ThrownText([] { ErrorContinue("first"); }), "first");
  EXPECT_EQ(ThrownText([] { ErrorContinue("second"); }), "second");
  EXPECT_EQ(LastLogLine(), "second, continue? [No]");
  // One question came before the reset and one after it. The list of questions survives
  // ResetErrors, which is why the counts here keep adding up.
  EXPECT_EQ(Prompts().questions.size(), 2u);
  // A warning past the limit now aborts its operation.
  for (int i = 0; i < 98; ++i) Warning("w");
  // The two refused questions and 98 warnings make 100 lines, so this one is the 101st. The
  // remembered No answers the flood question, and the warning throws.
  EXPECT_EQ(ThrownText([] { Warning("w"); }), "Warning:ErrorCount>MaxError");

  // A reset drops the remembered answer and puts the limit back to 100, so the next question
  // reaches the prompter again.
  ResetErrors();
  EXPECT_FALSE(NoToAll());
  EXPECT_EQ(MaxError(), 100);
  Prompts().script = {Answer::Yes};
  ErrorContinue("asked again");
  EXPECT_EQ(Prompts().questions.size(), 3u);
}

// With nobody to ask, the question is still logged, with No as its answer, and the operation is
// aborted by the exception.
TEST(ErrorManager, WithoutAPrompterEveryQuestionIsNo) {
  SetPrompter(nullptr);
  EXPECT_EQ(ThrownText([] { ErrorContinue("Overwrite existing file a.swf"); }), "Overwrite existing file a.swf");
  EXPECT_EQ(LastLogLine(), "Overwrite existing file a.swf, continue? [No]");
}

// The text goes to the prompter as a message. As it adds no log line, it does not count towards
// the flood limit.
TEST(ErrorManager, DebugWarningIsShownNotLogged) {
  DebugWarning("EndBusy:Session=0");
  EXPECT_EQ(ErrorCount(), 0);
  ASSERT_EQ(Prompts().messages.size(), 1u);
  EXPECT_EQ(Prompts().messages[0], "Debug Warning: EndBusy:Session=0");
}

// Each session (the window, a command) reports into its own log on the thread working for it: a
// second session, or another thread, never sees its lines or answers its questions.
TEST(ErrorManager, ASessionsLogIsItsOwnAndAnotherThreadReportsIntoItsOwn) {
  Warning("Test:before");
  FixedPrompter yes(Answer::YesToAll);
  DiagnosticLog session(&yes);
  {
    const DiagnosticScope reporting(session);
    ErrorContinue("Test:damaged");
    {
      DiagnosticLog inner;
      const DiagnosticScope nested(inner);
      Warning("Test:inner");
      EXPECT_EQ(ErrorCount(), 1);
    }
    Warning("Test:after the inner one");
    std::thread other([] { Warning("Test:elsewhere"); });
    other.join();
  }
  ASSERT_EQ(session.Entries().size(), 2u);
  EXPECT_EQ(session.Entries()[0].line, "Test:damaged, continue? [YesToAll]");
  EXPECT_EQ(session.Entries()[0].kind, LogKind::Answered);
  EXPECT_TRUE(session.Entries()[0].damage);
  EXPECT_TRUE(session.YesToAll());
  EXPECT_EQ(session.Entries()[1].line, "Test:after the inner one. [Warning]");
  // The thread's own log has its line and not the session's answer "to all".
  ASSERT_EQ(ErrorCount(), 1);
  EXPECT_EQ(ErrorLine(1), "Test:before. [Warning]");
  EXPECT_FALSE(YesToAll());
}

// What a part met while it was read decides whether it keeps its bytes: a mend, which the next
// write repairs, and what a muted check met do not count.
TEST(ErrorManager, AProblemWatchSeesReportsButNotMendsOrMutedChecks) {
  Prompts().script = {Answer::Yes};
  struct Case {
    const char* what;
    void (*report)();
    bool met;
  };
  const Case cases[] = {
      {"warning", [] { Warning("Test:w"); }, true},
      {"warning again, logged once", [] { WarningOnce("Test:once"), WarningOnce("Test:once"); }, true},
      {"question", [] { ErrorContinue("Test:q"); }, true},
      {"mend", [] { MendWarning("Test:m"); }, false},
      {"muted", [] {
         const MutedDiagnostics quiet;
         Warning("Test:muted");
       }, false},
      {"nothing", [] {}, false},
  };
  for (const Case& c : cases) {
    const ProblemWatch watch;
    c.report();
    EXPECT_EQ(watch.Met(), c.met) << c.what;
  }
}

TEST(TextFormat, ExtractDirIndentAndNumberTexts) {
  const std::pair<const char*, const char*> dirs[] = {
      {"/home/a/movie.swf", "/home/a"}, {"movie.swf", "."}, {"/movie.swf", ""}, {"a\\b.swf", "."}};
  for (auto [path, dir] : dirs) EXPECT_EQ(ExtractDir(path), dir) << path;
  EXPECT_EQ(Indent(3), std::string(12, ' '));
  EXPECT_EQ(Indent(0), "");
  EXPECT_EQ(Indent(-2), "");
  const std::pair<double, const char*> numbers[] = {
      {12.5, "12.5"}, {-3, "-3"}, {0.1, "0.1"}, {100, "100"}, {double(0.1f), "0.100000001490116"}, {-0.0, "0"}};
  for (auto [value, text] : numbers) EXPECT_EQ(FloatText(value), text);
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(3.5), 4);
}

TEST(Files, GetFileSizeOfAMissingFile) {
  EXPECT_EQ(ThrownText([] { GetFileSize("/nonexistent/x.swf"); }), "File not found: /nonexistent/x.swf");
}

}  // namespace
}  // namespace lf
