// Calls posted to the window's thread: in order, each once, a round ending even while posting
// goes on, and a call that raises losing none of those after it.
#include "ui/posted.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(PostedCalls, RunInOrderOnceAndAFailureLosesNone) {
  TPostedCalls posted;
  int wakes = 0;
  posted.wake = [&] { ++wakes; };
  std::vector<int> ran;
  std::thread other([&] {
    for (int i = 0; i < 6; ++i)
      posted.Post([&, i] {
        if (i == 2) throw std::runtime_error("failed");
        ran.push_back(i);
      });
  });
  other.join();
  EXPECT_EQ(wakes, 6);
  EXPECT_THROW(posted.RunPosted(), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  EXPECT_EQ(wakes, 7);  // the rest wait for the next round, and the loop is told
  posted.Post([&] { ran.push_back(9); });
  posted.RunPosted();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 3, 4, 5, 9}));
  posted.RunPosted();  // nothing twice
  EXPECT_EQ(ran.size(), 6u);
}

// A call that posts another does not keep the round going: it runs in the next round.
TEST(PostedCalls, ACallPostedDuringARoundRunsInTheNext) {
  TPostedCalls posted;
  std::vector<int> ran;
  posted.Post([&] {
    ran.push_back(1);
    posted.Post([&] { ran.push_back(2); });
  });
  posted.RunPosted();
  EXPECT_EQ(ran, std::vector<int>{1});
  posted.RunPosted();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace

namespace {

// A call that shows a message box runs the message loop, which asks for the posted calls
// again: none runs inside it, and the round after it is woken for them.
TEST(PostedCalls, ACallNeverRunsInsideAnother) {
  TPostedCalls posted;
  int wakes = 0;
  posted.wake = [&] { ++wakes; };
  std::vector<std::string> ran;
  posted.Post([&] {
    ran.push_back("first begins");
    posted.RunPosted();  // the message box's loop
    ran.push_back("first ends");
  });
  posted.Post([&] { ran.push_back("second"); });
  wakes = 0;
  posted.RunPosted();
  EXPECT_EQ(ran, (std::vector<std::string>{"first begins", "first ends", "second"}));
  // A call posted during the message box waits for the woken round.
  ran.clear();
  posted.Post([&] {
    posted.Post([&] { ran.push_back("posted meanwhile"); });
    posted.RunPosted();
  });
  wakes = 0;
  posted.RunPosted();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(wakes, 2);  // by the post, and for the round asked for meanwhile
  posted.RunPosted();
  EXPECT_EQ(ran, std::vector<std::string>{"posted meanwhile"});
}

}  // namespace
