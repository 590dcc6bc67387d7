#include "ui/posted.h"

#include <utility>

void TPostedCalls::Post(std::function<void()> call) {
  {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  if (wake) wake();
}

void TPostedCalls::RunPosted() {
  std::deque<std::function<void()>> round;
  {
    const std::lock_guard lock(mutex_);
    round.swap(calls_);
  }
  for (std::function<void()>& call : round) call();
}
