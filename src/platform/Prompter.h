// The answer to a question and the plain message box: what a desktop's message dialog gave.
#pragma once

#include <string>

namespace lf {

enum class Answer { Yes, No, NoToAll, YesToAll };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Asks a Yes / No / No to All / Yes to All question; an unanswerable question is No.
  virtual Answer Ask(const std::string& question) = 0;
  // Asks a Yes / No confirmation; an unanswerable one is No.
  virtual bool Confirm(const std::string& question) = 0;
  // Shows a message that only needs to be acknowledged.
  virtual void Inform(const std::string& title, const std::string& text) = 0;
  // Whether a person answers: a fixed answer is given for questions nobody sees.
  virtual bool AsksSomeone() const { return true; }
};

// Always gives the same answer; messages go to standard error.
class FixedPrompter final : public Prompter {
 public:
  explicit FixedPrompter(Answer answer) : answer_(answer) {}
  Answer Ask(const std::string& question) override;
  bool Confirm(const std::string& question) override;
  void Inform(const std::string& title, const std::string& text) override;
  bool AsksSomeone() const override { return false; }

 private:
  Answer answer_;
};

// Asks on the controlling terminal; without one, or at end of input, the answer is No.
class TerminalPrompter final : public Prompter {
 public:
  Answer Ask(const std::string& question) override;
  bool Confirm(const std::string& question) override;
  void Inform(const std::string& title, const std::string& text) override;
};

// Parses the --answer words "yes", "no", "yes-to-all", "no-to-all"; false for anything else.
bool ParseAnswer(const std::string& word, Answer& answer);

// True when standard input and standard error are both terminals (someone can answer).
bool CanAskOnTerminal();

}  // namespace lf
