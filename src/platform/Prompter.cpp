// Terminal and fixed-answer prompters.
#include "platform/Prompter.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace lf {

Answer FixedPrompter::Ask(const std::string&) { return answer_; }

bool FixedPrompter::Confirm(const std::string&) {
  // Ask may return either yes form, so both confirm; NoToAll counts as No.
  return answer_ == Answer::Yes || answer_ == Answer::YesToAll;
}

void FixedPrompter::Inform(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << '\n';
}

namespace {

// Asks on /dev/tty until one of the offered letters is typed; No without a terminal or input.
Answer AskTerminal(const std::string& question, const char* choices, bool all) {
  // Opened directly, so the question reaches the user even when the standard streams are
  // redirected.
  FILE* tty = std::fopen("/dev/tty", "r+");
  if (!tty) return Answer::No;
  Answer answer = Answer::No;
  for (;;) {
    std::fprintf(tty, "%s %s: ", question.c_str(), choices);
    // The prompt ends without a newline, and C asks for a flush between writing and reading on one
    // stream opened for update.
    std::fflush(tty);
    char line[64];
    if (!std::fgets(line, sizeof line, tty)) break;
    // Only the first letter counts, so "yes" is read as y. Case matters: with all false, Y and N
    // match nothing and the question is asked again.
    char c = line[0];
    if (c == 'y') { answer = Answer::Yes; break; }
    if (c == 'n') { answer = Answer::No; break; }
    if (all && c == 'N') { answer = Answer::NoToAll; break; }
    if (all && c == 'Y') { answer = Answer::YesToAll; break; }
  }
  std::fclose(tty);
  return answer;
}

}  // namespace

Answer TerminalPrompter::Ask(const std::string& question) {
  return AskTerminal(question, "[y]es, [n]o, [N]o to all, [Y]es to all", true);
}

bool TerminalPrompter::Confirm(const std::string& question) {
  return AskTerminal(question, "[y]es, [n]o", false) == Answer::Yes;
}

void TerminalPrompter::Inform(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << '\n';
}

// answer is left untouched when the word is not known, and the match is case-sensitive.
bool ParseAnswer(const std::string& word, Answer& answer) {
  if (word == "yes") answer = Answer::Yes;
  else if (word == "no") answer = Answer::No;
  else if (word == "yes-to-all") answer = Answer::YesToAll;
  else if (word == "no-to-all") answer = Answer::NoToAll;
  else return false;
  return true;
}

bool CanAskOnTerminal() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }

}  // namespace lf
