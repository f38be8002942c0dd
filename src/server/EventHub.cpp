// Events to the page and questions from the command thread.
#include "server/EventHub.h"

#include <iostream>

#include "foundation/Texts.h"

namespace lf::server {

namespace {
// Events a page that connects late may still need (a question asked while it reloaded).
constexpr size_t kKeptEvents = 64;
}  // namespace

std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void EventHub::Publish(const std::string& event, const nlohmann::json& data) {
  std::lock_guard lock(mutex_);
  events_.emplace_back(next_++, "event: " + event + "\ndata: " + Dump(data) + "\n\n");
  if (events_.size() > kKeptEvents) events_.pop_front();
  changed_.notify_all();
}

void EventHub::Serve(const std::function<bool(const std::string&)>& write) {
  std::unique_lock lock(mutex_);
  ++clients_;
  // A new page starts with what is published from now on, plus an open question.
  uint64_t seen = next_ - 1;
  if (questionId_ && !answered_) {
    for (const auto& [no, text] : events_) {
      if (text.rfind("event: question\n", 0) == 0) seen = std::min(seen, no - 1);
    }
  }
  bool ok = true;
  while (ok && !closed_) {
    std::string out;
    for (const auto& [no, text] : events_) {
      if (no > seen) {
        out += text;
        seen = no;
      }
    }
    if (out.empty()) {
      if (changed_.wait_for(lock, std::chrono::seconds(15)) == std::cv_status::timeout) out = ": keep-alive\n\n";
      else continue;
    }
    lock.unlock();
    ok = write(out);
    lock.lock();
  }
  --clients_;
  changed_.notify_all();
}

void EventHub::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

int EventHub::Clients() const {
  std::lock_guard lock(mutex_);
  return clients_;
}

std::string EventHub::Ask(const std::string& kind, const nlohmann::json& question, std::chrono::milliseconds grace) {
  int id;
  {
    std::lock_guard lock(mutex_);
    id = ++questionId_;
    answered_ = false;
  }
  nlohmann::json q = question;
  q["id"] = id;
  q["kind"] = kind;
  Publish("question", q);
  std::unique_lock lock(mutex_);
  // The wait wakes on every change and, for the clock, every tenth of a second.
  auto alone = now_();
  while (!answered_ && !closed_) {
    if (clients_ > 0) alone = now_();
    else if (now_() - alone >= grace) break;
    changed_.wait_for(lock, std::chrono::milliseconds(100));
  }
  const std::string answer = answered_ ? answer_ : "no";
  answered_ = true;
  return answer;
}

bool EventHub::Answer(int id, const std::string& answer) {
  std::lock_guard lock(mutex_);
  if (id != questionId_ || answered_) return false;
  answer_ = answer;
  answered_ = true;
  changed_.notify_all();
  return true;
}

namespace {
// A question can come before the page has the program's language (the first movie opens as the
// page connects): it says which one to show it in.
nlohmann::json Said(const std::string& text) { return {{"text", text}, {"language", LanguageCode(CurrentLanguage())}}; }
}  // namespace

lf::Answer BrowserPrompter::Ask(const std::string& question) {
  const std::string a = hub_.Ask("continue", Said(question));
  if (a == "yes") return lf::Answer::Yes;
  if (a == "yes-to-all") return lf::Answer::YesToAll;
  if (a == "no-to-all") return lf::Answer::NoToAll;
  return lf::Answer::No;
}

bool BrowserPrompter::Confirm(const std::string& question) {
  return hub_.Ask("confirm", Said(question)) == "yes";
}

void BrowserPrompter::Inform(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << '\n';
  nlohmann::json message = Said(text);
  message["title"] = title;
  hub_.Publish("message", message);
}

void BrowserStatusSink::ShowStatus(const std::string& text, int percent, bool busy) {
  if (text == text_ && percent == percent_ && busy == busy_) return;
  text_ = text;
  percent_ = percent;
  busy_ = busy;
  hub_.Publish("status", {{"text", text}, {"percent", percent}, {"busy", busy}});
}

void BrowserStatusSink::ShowProgress(int percent) {
  if (percent == percent_) return;
  percent_ = percent;
  hub_.Publish("progress", {{"percent", percent}});
}

}  // namespace lf::server
