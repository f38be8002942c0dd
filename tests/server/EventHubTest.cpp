// Questions asked of the page: answered by the page, or No when no page is there for the grace
// period. The hub's clock is the test's: only the test moves it.
#include "server/EventHub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace lf::server {
namespace {

using namespace std::chrono_literals;
constexpr auto kGrace = 3000ms;

// How long the test waits, by the real clock, for what it expects before it reports the failure.
constexpr auto kPatience = 60s;

// Polls for the condition; false (and the failure reported) when it did not come in time.
template <class Condition>
bool Await(Condition condition, const char* what) {
  for (const auto limit = std::chrono::steady_clock::now() + kPatience; !condition(); std::this_thread::sleep_for(1ms)) {
    if (std::chrono::steady_clock::now() > limit) {
      ADD_FAILURE() << "still waiting: " << what;
      return false;
    }
  }
  return true;
}

// A clock that stands still until the test moves it, and counts how often it was read.
struct TestClock {
  std::atomic<std::chrono::steady_clock::duration::rep> now{0};
  std::atomic<int> reads{0};
  EventHub::Clock Reader() {
    return [this] {
      ++reads;
      return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(now.load()));
    };
  }
  void Move(std::chrono::milliseconds by) { now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by).count(); }
  // Until the hub has read the clock `count` more times: the asking thread is waiting by then.
  void AwaitReads(int count) {
    const int until = reads + count;
    Await([&] { return reads >= until; }, "the hub reading its clock");
  }
};

// The answer to a question asked on another thread; a hub that does not answer in time is closed
// (the failure is reported), so that the test ends.
std::string Answered(EventHub& hub, std::future<std::string>& asked) {
  if (asked.wait_for(kPatience) != std::future_status::ready) {
    ADD_FAILURE() << "the question was not answered";
    hub.Close();
  }
  return asked.get();
}

// A page: a thread that serves the hub's events, answers the first question it receives with
// `answer` (or goes away without answering when it is empty), and ends. It may connect before or
// after the question is asked: an open question is sent to every page that connects. A page that
// holds its answer gives it once released.
struct Page {
  EventHub& hub;
  std::string answer;
  std::string received;
  std::promise<void> release;
  std::thread thread;
  Page(EventHub& h, std::string a, bool hold = false) : hub(h), answer(std::move(a)) {
    if (!hold) release.set_value();
    thread = std::thread([this, released = release.get_future()] {
      hub.Serve([&](const std::string& text) {
        received += text;
        const auto at = received.find("\"id\":");
        if (at == std::string::npos) return true;
        if (released.wait_for(kPatience) != std::future_status::ready) ADD_FAILURE() << "the page was never released";
        if (!answer.empty()) {
          EXPECT_TRUE(hub.Answer(std::stoi(received.substr(at + 5)), answer));
        }
        return false;
      });
    });
  }
  // Joined: what it received can be read.
  void Gone() {
    if (thread.joinable()) thread.join();
  }
  ~Page() { Gone(); }
};

TEST(EventHub, AQuestionWithNoPageIsNoOnlyOnceTheGraceHasPassed) {
  TestClock clock;
  EventHub hub(clock.Reader());
  auto asked = std::async(std::launch::async, [&] { return hub.Ask("confirm", {{"text", "q"}}, kGrace); });
  clock.AwaitReads(3);
  clock.Move(kGrace - 1ms);
  clock.AwaitReads(3);
  EXPECT_EQ(asked.wait_for(0s), std::future_status::timeout) << "gave up before the grace had passed";
  clock.Move(1ms);
  EXPECT_EQ(Answered(hub, asked), "no");
}

TEST(EventHub, AConnectedPageAnswersHoweverLongItTakes) {
  TestClock clock;
  EventHub hub(clock.Reader());
  Page page(hub, "yes-to-all", true);
  Await([&] { return hub.Clients() == 1; }, "the page connecting");
  auto asked = std::async(std::launch::async, [&] { return hub.Ask("continue", {{"text", "go on?"}}, kGrace); });
  clock.AwaitReads(2);
  clock.Move(10 * kGrace);
  clock.AwaitReads(2);
  EXPECT_EQ(asked.wait_for(0s), std::future_status::timeout) << "gave up on a connected page";
  page.release.set_value();
  EXPECT_EQ(Answered(hub, asked), "yes-to-all");
  page.Gone();
  EXPECT_NE(page.received.find("event: question\n"), std::string::npos);
  EXPECT_NE(page.received.find("\"kind\":\"continue\""), std::string::npos);
  EXPECT_FALSE(hub.Answer(1, "yes")) << "an answered question takes no second answer";
}

TEST(EventHub, APageThatReloadsWithinTheGraceIsAskedAgain) {
  TestClock clock;
  EventHub hub(clock.Reader());
  auto asked = std::async(std::launch::async, [&] { return hub.Ask("continue", {{"text", "go on?"}}, kGrace); });
  Page(hub, "").Gone();  // receives the question and goes away without answering
  clock.AwaitReads(2);
  clock.Move(kGrace - 1ms);
  clock.AwaitReads(2);
  Page second(hub, "yes");
  EXPECT_EQ(Answered(hub, asked), "yes");
  second.Gone();
  EXPECT_NE(second.received.find("\"text\":\"go on?\""), std::string::npos) << "the open question is sent again";
}

TEST(EventHub, BytesThatAreNotUtf8StillMakeJson) {
  EXPECT_EQ(Dump({{"t", std::string("a\xC0z")}}), "{\"t\":\"a\xEF\xBF\xBDz\"}");
}

}  // namespace
}  // namespace lf::server
