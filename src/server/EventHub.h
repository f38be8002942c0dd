// The browser's side of the platform: server-sent events to every open page, the questions the
// command thread waits on, and the status bar.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace lf::server {

class EventHub {
 public:
  // What a question's wait for a page is measured by: the steady clock, or one a test moves.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit EventHub(Clock now = std::chrono::steady_clock::now) : now_(std::move(now)) {}

  // Queues an event for every connected page.
  void Publish(const std::string& event, const nlohmann::json& data);
  // Streams events to one page until write fails or the hub closes: the body of the event
  // stream. Returns when the page went away.
  void Serve(const std::function<bool(const std::string&)>& write);
  // Ends every stream (the program has ended).
  void Close();
  int Clients() const;

  // Asks the page and waits for its answer; with no page connected for `grace` (by the hub's
  // clock), the answer is the word "no". A page that reloads within it is asked again.
  std::string Ask(const std::string& kind, const nlohmann::json& question,
                  std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
  // The page's answer to the question with this number; false when none is open.
  bool Answer(int id, const std::string& answer);

 private:
  Clock now_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<uint64_t, std::string>> events_;  // numbered, the last few kept
  uint64_t next_ = 1;
  int clients_ = 0;
  bool closed_ = false;
  int questionId_ = 0;
  bool answered_ = false;
  std::string answer_;
};

// Questions and messages of the program, answered in the page.
class BrowserPrompter final : public Prompter {
 public:
  explicit BrowserPrompter(EventHub& hub) : hub_(hub) {}
  lf::Answer Ask(const std::string& question) override;
  bool Confirm(const std::string& question) override;
  void Inform(const std::string& title, const std::string& text) override;

 private:
  EventHub& hub_;
};

// Busy text, progress and the wait cursor, sent to the page as they change.
class BrowserStatusSink final : public StatusSink {
 public:
  explicit BrowserStatusSink(EventHub& hub) : hub_(hub) {}
  void ShowStatus(const std::string& text, int percent, bool busy) override;
  void ShowProgress(int percent) override;

 private:
  EventHub& hub_;
  std::string text_;
  bool busy_ = false;
  int percent_ = -1;
};

// JSON text that never fails on bytes that are not UTF-8 (they become U+FFFD).
std::string Dump(const nlohmann::json& j);

}  // namespace lf::server
