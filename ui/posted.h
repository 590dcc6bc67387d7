#pragma once
// Calls handed to the window's thread by other threads (the saving thread tells the window that
// a file is written). They run on the window's thread, in the order they were posted.
#include <deque>
#include <functional>
#include <mutex>

class TPostedCalls {
 public:
  // Any thread. `wake` is told (on the posting thread) that a call waits, so that the window's
  // thread comes round to RunPosted.
  void Post(std::function<void()> call);
  // The window's thread: runs the calls posted so far. A call posted meanwhile waits for the
  // next round, so that a round ends even while a thread keeps posting. A call that raises
  // ends the round with its exception; the calls after it run in the next. Asked again while a
  // call runs (a message box in it runs the message loop), it runs nothing: the calls never
  // nest nor overtake one another, and the round after the running one is woken for them.
  void RunPosted();

  std::function<void()> wake;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> calls_;
  bool running_ = false;  // the window's thread only
  bool asked_ = false;    // asked again while running
};
