#include "ui/posted.h"

#include <iterator>
#include <utility>

void TPostedCalls::Post(std::function<void()> call) {
  {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  if (wake) wake();
}

void TPostedCalls::RunPosted() {
  if (running_) {
    asked_ = true;
    return;
  }
  running_ = true;
  asked_ = false;
  // Whichever way the round ends, a round asked for meanwhile is woken.
  struct TEndOfRound {
    TPostedCalls& calls;
    ~TEndOfRound() {
      calls.running_ = false;
      if (calls.asked_ && calls.wake) calls.wake();
    }
  } end{*this};
  std::deque<std::function<void()>> round;
  {
    const std::lock_guard lock(mutex_);
    round.swap(calls_);
  }
  while (!round.empty()) {
    const std::function<void()> call = std::move(round.front());
    round.pop_front();
    try {
      call();
    } catch (...) {
      // The failure goes on to be reported; the calls after it wait for the next round, ahead
      // of any posted since: none is lost and the order holds.
      {
        const std::lock_guard lock(mutex_);
        calls_.insert(calls_.begin(), std::make_move_iterator(round.begin()),
                      std::make_move_iterator(round.end()));
      }
      if (!round.empty() && wake) wake();
      throw;
    }
  }
}
