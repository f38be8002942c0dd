// Diagnostics: the error log with its three levels, the questions and the abort exception.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lf {

class Prompter;

// The one exception that aborts an operation; its message is the reported text.
class MyException : public std::runtime_error {
 public:
  explicit MyException(const std::string& text) : std::runtime_error(text) {}
};

// Logs text + ". [Critical Error]" and aborts with MyException(text).
[[noreturn]] void CriticalError(const std::string& text);
// Logs text + ". [Warning]"; past MaxError lines asks whether to go on.
void Warning(const std::string& text);
// Asks text + ", continue?"; returns on Yes, throws MyException(text) on No.
void ErrorContinue(const std::string& text);
// An internal consistency message that is shown, never logged.
void DebugWarning(const std::string& text);

int32_t ErrorCount();
// Log line by number, from 1.
const std::string& ErrorLine(int32_t no);
const std::vector<std::string>& ErrorLog();
void ResetErrors();

bool YesToAll();
bool NoToAll();
int32_t MaxError();

// The prompter that answers the questions and shows debug messages; null means nobody can
// answer (every question is No, messages go to standard error). Not owned.
void SetPrompter(Prompter* prompter);
Prompter* CurrentPrompter();

}  // namespace lf
