#include "app/savingthread.h"

#include <chrono>

TSavingThread::TSavingThread(TDone done, std::size_t bound)
    : done_(std::move(done)), bound_(bound), thread_([this] { Run(); }) {}

TSavingThread::~TSavingThread() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
    held_ = false;
  }
  changed_.notify_all();
  thread_.join();
}

std::uint64_t TSavingThread::Hand(TSaveJob job) {
  const std::size_t size = job.Size();
  std::unique_lock lock(mutex_);
  ++handsWaiting_;
  changed_.notify_all();  // a test may wait to see this one wait
  changed_.wait(lock, [&] { return HasRoom(size); });
  --handsWaiting_;
  // The queue takes the copy before the counts say so: a queue that cannot grow (out of
  // memory) raises here with the counts as they were, and nothing waits for a copy never taken.
  const std::uint64_t ticket = lastTicket_ + 1;
  jobs_.emplace_back(ticket, std::move(job));
  lastTicket_ = ticket;
  heldBytes_ += size;
  ++unfinished_;
  changed_.notify_all();
  return ticket;
}

bool TSavingThread::WouldWait(std::size_t size) const {
  const std::lock_guard lock(mutex_);
  return !HasRoom(size);
}

// Room for a copy of `size` bytes: nothing waits, or all that waits stays within the bound.
bool TSavingThread::HasRoom(std::size_t size) const {
  return heldBytes_ == 0 || heldBytes_ + size <= bound_;
}

void TSavingThread::WaitUntilWritten() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return unfinished_ == 0; });
}

std::size_t TSavingThread::Waiting() const {
  const std::lock_guard lock(mutex_);
  return unfinished_;
}

void TSavingThread::Hold() {
  const std::lock_guard lock(mutex_);
  held_ = true;
}

void TSavingThread::Release() {
  {
    const std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

void TSavingThread::SetBound(std::size_t bytes) {
  const std::lock_guard lock(mutex_);
  bound_ = bytes;
}

bool TSavingThread::HandWaits() const {
  const std::lock_guard lock(mutex_);
  return handsWaiting_ > 0;
}

bool TSavingThread::MayStart() const { return !jobs_.empty() && !held_; }

// The window is told of every copy, also when memory runs short: telling is tried again after a
// pause (a large picture's buffers are let go meanwhile), and a failure never ends the thread,
// which would end the process with every copy still waiting.
void TSavingThread::Tell(TSaveDone done, std::uint64_t ticket) {
  constexpr int kAttempts = 50;
  constexpr std::chrono::milliseconds kPause{100};
  done.ticket = ticket;
  for (int attempt = 1;; ++attempt) {
    try {
      done_(std::move(done));
      return;
    } catch (const std::exception&) {
      if (attempt == kAttempts) return;
      std::this_thread::sleep_for(kPause);
    }
  }
}

void TSavingThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return MayStart() || (ending_ && jobs_.empty()); });
    if (jobs_.empty()) return;  // ending, and everything written
    auto [ticket, job] = std::move(jobs_.front());
    jobs_.pop_front();
    const std::size_t size = job.Size();
    lock.unlock();
    Tell(WriteJob(std::move(job)), ticket);
    lock.lock();
    heldBytes_ -= size;
    --unfinished_;
    changed_.notify_all();
  }
}
