#include "app/savingthread.h"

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
  changed_.wait(lock, [&] { return heldBytes_ == 0 || heldBytes_ + size <= bound_; });
  --handsWaiting_;
  heldBytes_ += size;
  ++unfinished_;
  const std::uint64_t ticket = ++lastTicket_;
  jobs_.emplace_back(ticket, std::move(job));
  changed_.notify_all();
  return ticket;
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

bool TSavingThread::HandWaits() const {
  const std::lock_guard lock(mutex_);
  return handsWaiting_ > 0;
}

bool TSavingThread::MayStart() const { return !jobs_.empty() && !held_; }

void TSavingThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return MayStart() || (ending_ && jobs_.empty()); });
    if (jobs_.empty()) return;  // ending, and everything written
    auto [ticket, job] = std::move(jobs_.front());
    jobs_.pop_front();
    const std::size_t size = job.Size();
    lock.unlock();
    TSaveDone done = WriteJob(std::move(job));
    done.ticket = ticket;
    done_(std::move(done));
    lock.lock();
    heldBytes_ -= size;
    --unfinished_;
    changed_.notify_all();
  }
}
