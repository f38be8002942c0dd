// Test helpers and the test program's main: every test starts with an empty error log and a
// scripted prompter and must end with every object freed and every busy session closed.
#include "support/TestSupport.h"

#include <stdlib.h>

#include <filesystem>

#include "foundation/BaseObj.h"
#include "foundation/StatusManager.h"

#if defined(__SANITIZE_ADDRESS__)
#define LINKFORGE_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINKFORGE_LEAK_CHECKS 1
#endif
#endif
#if LINKFORGE_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace lf::test {

Answer ScriptedPrompter::Ask(const std::string& question) {
  questions.push_back(question);
  if (script.empty()) return Answer::No;
  const Answer a = script.front();
  script.pop_front();
  return a;
}

bool ScriptedPrompter::Confirm(const std::string& question) {
  const Answer a = Ask(question);
  return a == Answer::Yes || a == Answer::YesToAll;
}

void ScriptedPrompter::Inform(const std::string& title, const std::string& text) {
  messages.push_back(title + ": " + text);
}

ScriptedPrompter& Prompts() {
  static ScriptedPrompter prompter;
  return prompter;
}

std::string ThrownText(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const MyException& e) {
    return e.what();
  }
  return "<no exception>";
}

void TempDir::SetUp() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lfXXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  dir_ = tmpl;
}

void TempDir::TearDown() { std::filesystem::remove_all(dir_); }

std::string LastLogLine() { return ErrorCount() ? ErrorLog().back() : std::string(); }

namespace {

class ModelChecks final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetErrors();
    Prompts() = ScriptedPrompter();
    SetPrompter(&Prompts());
    SetStatusSink(nullptr);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    EXPECT_EQ(SessionNo(), 0) << "busy session left open by this test";
    while (SessionNo() > 0) EndBusy();
    SetStatusSink(nullptr);
#if LINKFORGE_LEAK_CHECKS
    // In the sanitizer build, memory that nothing reaches any more after a test is its leak.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "memory leaked by this test (the report above names it)";
#endif
  }
};

}  // namespace
}  // namespace lf::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new lf::test::ModelChecks);
  return RUN_ALL_TESTS();
}
