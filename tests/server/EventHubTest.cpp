// Questions asked of the page: answered by the page, or No when no page is there.
#include "server/EventHub.h"

#include <gtest/gtest.h>

#include <thread>

namespace lf::server {
namespace {

TEST(EventHub, AQuestionWaitsForThePageAndIsNoWhenThePageIsGone) {
  EventHub hub;
  EXPECT_EQ(hub.Ask("confirm", {{"text", "q"}}, std::chrono::milliseconds(50)), "no");

  // A connected page receives the question and answers it.
  std::string received;
  std::thread page([&] {
    hub.Serve([&](const std::string& text) {
      received += text;
      const auto at = received.find("\"id\":");
      if (at == std::string::npos) return true;
      EXPECT_TRUE(hub.Answer(std::stoi(received.substr(at + 5)), "yes-to-all"));
      return false;  // the page goes away after answering
    });
  });
  while (hub.Clients() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(hub.Ask("continue", {{"text", "go on?"}}), "yes-to-all");
  page.join();
  EXPECT_NE(received.find("event: question\n"), std::string::npos);
  EXPECT_NE(received.find("\"kind\":\"continue\""), std::string::npos);
  EXPECT_FALSE(hub.Answer(2, "yes")) << "an answered question takes no second answer";
}

TEST(EventHub, BytesThatAreNotUtf8StillMakeJson) {
  EXPECT_EQ(Dump({{"t", std::string("a\xC0z")}}), "{\"t\":\"a\xEF\xBF\xBDz\"}");
}

}  // namespace
}  // namespace lf::server
