// Test helpers: a scripted prompter, a recording status sink, exception matchers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ErrorManager.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace lf::test {

// Answers questions from a script (No once it runs out) and records what it was asked.
class ScriptedPrompter final : public Prompter {
 public:
  Answer Ask(const std::string& question) override;
  bool Confirm(const std::string& question) override;
  void Inform(const std::string& title, const std::string& text) override;

  std::deque<Answer> script;
  std::vector<std::string> questions;
  std::vector<std::string> messages;  // "title: text"
};

// The prompter installed for every test (reset before each).
ScriptedPrompter& Prompts();

class RecordingStatusSink final : public StatusSink {
 public:
  void ShowStatus(const std::string& text, int percent, bool busy) override {
    shown.push_back(text);
    this->text = text;
    this->percent = percent;
    this->busy = busy;
  }
  void ShowProgress(int percent) override { this->percent = percent; }

  std::vector<std::string> shown;
  std::string text;
  int percent = -1;
  bool busy = false;
};

// A fresh folder for each test, removed afterwards.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// The message of the MyException that fn throws, or "<no exception>".
std::string ThrownText(const std::function<void()>& fn);

// The last log line, or "" when the log is empty.
std::string LastLogLine();

}  // namespace lf::test
