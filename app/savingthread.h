#pragma once
// The saving thread: the copies the window takes are written one at a time, in the order they
// were handed over, while the window goes on answering. Nothing handed over is dropped: when the
// copies waiting hold more than the bound, the window waits for room; the thread ends only after
// writing every copy it was given.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "app/savejob.h"

class TSavingThread {
 public:
  // The bytes of copies that may wait; a single larger copy still goes when nothing waits.
  static constexpr std::size_t kPendingBound = std::size_t{512} << 20;
  // Told of every job done, on the saving thread, in the order of handing over. One that
  // raises (memory short) leaves the account as it was given, and is called with it again.
  using TDone = std::function<void(TSaveDone&&)>;

  explicit TSavingThread(TDone done, std::size_t bound = kPendingBound);
  // Writes every copy handed over, then ends.
  ~TSavingThread();
  TSavingThread(const TSavingThread&) = delete;
  TSavingThread& operator=(const TSavingThread&) = delete;

  // Hands a copy over and gives its ticket (1, 2, ... in the order of handing over). Waits while
  // the copies not yet written hold more than the bound with this one.
  std::uint64_t Hand(TSaveJob job);
  // Whether handing over a copy of `size` bytes would wait for room now.
  bool WouldWait(std::size_t size) const;
  // Waits until every copy handed over is written and its end told.
  void WaitUntilWritten();
  // Copies handed over and not yet told done.
  std::size_t Waiting() const;

  // For tests: the thread stops before its next copy until Release; whether a Hand waits for
  // room meanwhile; a smaller bound.
  void Hold();
  void Release();
  bool HandWaits() const;
  void SetBound(std::size_t bytes);

 private:
  void Run();
  bool MayStart() const;
  bool HasRoom(std::size_t size) const;  // with the mutex held
  void Tell(TSaveDone done, std::uint64_t ticket);

  TDone done_;
  std::size_t bound_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::uint64_t, TSaveJob>> jobs_;
  std::size_t heldBytes_ = 0;  // of the copies waiting and the one being written
  std::size_t unfinished_ = 0;
  std::uint64_t lastTicket_ = 0;
  int handsWaiting_ = 0;
  bool held_ = false;
  bool ending_ = false;
  std::thread thread_;  // last: started once everything above is made
};
