// The command session.
#include "cli/Session.h"

#include <iostream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editing/LogText.h"
#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "platform/TextCodec.h"

namespace lf::cli {

// The options write straight into this object's members when the command line is parsed, so it
// must outlive the command. batchDefault is kept as a bare pointer: pass a string literal or
// something that lives as long.
void AnswerOption::AddTo(CLI::App& command, const char* batch) {
  batchDefault = batch;
  command
      .add_option("--answer", word,
                  "Answer to the program's questions: ask, yes, no, yes-to-all, no-to-all (default: ask on a "
                  "terminal, else no)")
      ->check(CLI::IsMember({"ask", "yes", "no", "yes-to-all", "no-to-all"}));
  command
      .add_option("--encoding", encoding,
                  "Code page of the strings of movies of versions 1 to 5 (default: GBK with --lang zh, else "
                  "windows-1252)")
      ->check([](const std::string& name) { return IsKnownEncoding(name) ? "" : "unknown encoding " + name; });
  command.add_flag("--verbose", verbose, "Print the log's lines with their codes (Class.Method)");
}

Session::Session(const AnswerOption& answer, std::string file, bool json, bool progress)
    : reporting_(log_), status_(progress), file_(std::move(file)), verbose_(answer.verbose) {
  // A word from the command line wins over batchDefault, and only when both are missing does the
  // terminal decide between ask and no.
  std::string word = answer.word.empty() && answer.batchDefault ? answer.batchDefault : answer.word;
  if (word.empty()) word = CanAskOnTerminal() ? "ask" : "no";
  Answer fixed = Answer::No;
  if (word == "ask") prompter_ = std::make_unique<TerminalPrompter>();
  else if (ParseAnswer(word, fixed)) prompter_ = std::make_unique<FixedPrompter>(fixed);
  else prompter_ = std::make_unique<FixedPrompter>(Answer::No);
  // The code page follows the language the person chose; JSON's texts are English whatever it is.
  reading_.codePage = answer.encoding.empty() ? DefaultEncoding(CurrentLanguage()) : answer.encoding;
  // The language changes only after the code page is chosen, because DefaultEncoding reads the
  // current language: --lang zh with --json still reads old movies as GBK.
  if (json) SetLanguage(Language::English);
  log_.SetPrompter(prompter_.get());
  SetStatusSink(&status_);
}

// The status sink is a member, so it is uninstalled before it goes. The log is printed in the
// body, while log_ and its scope are still alive, and after the status line is cleared.
Session::~Session() {
  SetStatusSink(nullptr);
  status_.Clear();
  PrintErrorLog(file_, verbose_);
}

// Prints under the old name before file_ changes. Printing empties the log, so its damage is kept
// in damage_ for Outcome to find later.
LogCounts Session::NextFile(const std::string& file) {
  status_.Clear();
  const LogCounts counts = PrintErrorLog(file_, verbose_);
  damage_ = damage_ || counts.damage;
  file_ = file;
  return counts;
}

// Only success is turned into kRepaired; a failure or usage code passes through. Call it before
// the log is printed, as it scans the entries still there, counted from 1, besides damage_.
int Session::Outcome(int code) {
  if (code != kOk) return code;
  bool damage = damage_;
  for (int32_t i = 1; i <= ErrorCount() && !damage; ++i) damage = ErrorEntry(i).damage;
  return damage ? kRepaired : kOk;
}

std::string CountText(int count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

LogCounts PrintErrorLog(const std::string& file, bool verbose, std::ostream& out) {
  LogCounts counts;
  const int32_t lines = ErrorCount();
  // Each distinct line once, in the order it first came, with how often.
  std::vector<std::pair<std::string, int>> distinct;
  // Maps a line's text to its index in distinct, so that repeats are counted without a search and
  // the first order stays.
  std::unordered_map<std::string, size_t> seen;
  const bool plain = CurrentLanguage() == Language::English;
  for (int32_t i = 1; i <= lines; ++i) {
    const std::string& line = ErrorLine(i);
    const LogKind kind = ErrorEntry(i).kind;
    counts.warnings += kind == LogKind::Warning;
    counts.errors += kind == LogKind::Error;
    counts.damage = counts.damage || ErrorEntry(i).damage;
    std::string text = plain ? PlainLogLine(i) : line;
    if (plain && verbose) {
      if (const std::string code = LogLineCode(line); !code.empty()) text += " [" + code + "]";
    }
    // emplace copies the text into the key, which leaves it free to be moved below. Lines A, B, A
    // give distinct {A, 2}, {B, 1}.
    const auto [at, fresh] = seen.emplace(text, distinct.size());
    if (fresh) distinct.emplace_back(std::move(text), 1);
    else ++distinct[at->second].second;
  }
  if (counts.warnings + counts.errors > 0) {
    const std::string who = "linkforge: " + (file.empty() ? std::string() : file + ": ");
    // A line that names the file itself needs no second mention of it.
    auto whoFor = [&](const std::string& text) {
      return !file.empty() && text.find(file) != std::string::npos ? std::string("linkforge: ") : who;
    };
    std::string tally;
    if (counts.warnings > 0) tally = CountText(counts.warnings, "warning", "warnings");
    if (counts.errors > 0) tally += (tally.empty() ? "" : ", ") + CountText(counts.errors, "error", "errors");
    out << who << tally << '\n';
    // Only the lines are capped, not the tally: 1200 distinct lines print 1000 and then "200
    // more".
    const size_t shown = std::min<size_t>(distinct.size(), 1000);
    for (size_t i = 0; i < shown; ++i) {
      out << whoFor(distinct[i].first) << distinct[i].first;
      if (distinct[i].second > 1) out << " (" << distinct[i].second << " times)";
      out << '\n';
    }
    if (distinct.size() > shown) out << who << "… and " << distinct.size() - shown << " more\n";
  }
  // Emptied even when nothing was printed, so that the next file's log starts without these lines.
  ResetErrors();
  return counts;
}

int Usage(const std::string& text) {
  std::cerr << "linkforge: " << text << '\n';
  return kUsage;
}

int Failed(const std::string& text) {
  std::cerr << "linkforge: " << text << '\n';
  return kFailed;
}

DiagnosticSink LogDiagnostics() {
  return [](const Diagnostic& d) {
    // The code leads the line as the log's own codes do, so that --verbose shows it.
    std::string code = d.code;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    if (!code.empty()) code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    Warning(code + ":" + d.text);
  };
}

}  // namespace lf::cli
