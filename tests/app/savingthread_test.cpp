// The saving thread on its own: copies written in the order handed over, each told once; the
// bound that makes the window wait rather than drop a copy; every copy written before the thread
// ends; a copy that cannot be decoded or written told with its error and nothing written.
#include "app/savingthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "tests/common/readall.h"
#include "tests/common/workfolder.h"
#include "ui/paths.h"

namespace {

// What the thread told, as the window's thread would take it.
struct Told {
  std::mutex mutex;
  std::vector<TSaveDone> done;
  TSavingThread::TDone Sink() {
    return [this](TSaveDone&& d) {
      const std::lock_guard lock(mutex);
      done.push_back(std::move(d));
    };
  }
};

TSaveJob TextJob(const std::filesystem::path& path, std::string text) {
  TSaveJob job;
  job.kind = TClipKind::Text;
  job.text = std::move(text);
  job.format = TFileFormat::Text;
  job.path = Utf8FromPath(path);
  return job;
}

// Waits (without a time limit of its own: the test's timeout is the limit) for a state the
// other thread reaches.
template <typename Condition>
void Await(Condition condition) {
  while (!condition()) std::this_thread::yield();
}

TEST(SavingThread, WritesInTheOrderHandedOverAndTellsEach) {
  ScopedWorkFolder work;
  Told told;
  {
    TSavingThread saver(told.Sink());
    saver.Hold();  // everything waits until all is handed over
    std::vector<std::uint64_t> tickets;
    for (int i = 0; i < 5; ++i)
      tickets.push_back(saver.Hand(TextJob(work.Path() / "same.txt", std::to_string(i))));
    EXPECT_EQ(tickets, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(saver.Waiting(), 5u);
    saver.Release();
    saver.WaitUntilWritten();
    EXPECT_EQ(saver.Waiting(), 0u);
  }
  ASSERT_EQ(told.done.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(told.done[i].ticket, i + 1);
    EXPECT_FALSE(told.done[i].error);
    EXPECT_EQ(told.done[i].text, std::to_string(i));  // the text itself, for the preview
  }
  // The last one handed over is the file's content: they were written in that order.
  EXPECT_EQ(ReadAll(work.Path() / "same.txt"), "4\r\n");
}

// Past the bound, handing over waits until the thread has written enough: the copy is not
// dropped, and goes after the ones before it.
TEST(SavingThread, PastTheBoundTheHandWaitsForRoom) {
  ScopedWorkFolder work;
  Told told;
  TSavingThread saver(told.Sink(), 100);
  saver.Hold();
  saver.Hand(TextJob(work.Path() / "a.txt", std::string(60, 'a')));
  saver.Hand(TextJob(work.Path() / "b.txt", std::string(40, 'b')));  // exactly the bound
  EXPECT_FALSE(saver.HandWaits());
  EXPECT_TRUE(saver.WouldWait(30));
  EXPECT_FALSE(saver.WouldWait(0));
  std::atomic<bool> handed = false;
  std::thread window([&] {
    saver.Hand(TextJob(work.Path() / "c.txt", std::string(30, 'c')));
    handed = true;
  });
  Await([&] { return saver.HandWaits(); });
  EXPECT_FALSE(handed);
  EXPECT_EQ(saver.Waiting(), 2u);
  saver.Release();
  window.join();
  saver.WaitUntilWritten();
  EXPECT_TRUE(handed);
  ASSERT_EQ(told.done.size(), 3u);
  EXPECT_EQ(told.done[2].ticket, 3u);
  EXPECT_EQ(ReadAll(work.Path() / "c.txt"), std::string(30, 'c') + "\r\n");
}

// A copy bigger than the bound still goes when nothing else waits.
TEST(SavingThread, OneCopyPastTheBoundGoesAlone) {
  ScopedWorkFolder work;
  Told told;
  TSavingThread saver(told.Sink(), 10);
  saver.Hand(TextJob(work.Path() / "big.txt", std::string(1000, 'x')));
  saver.WaitUntilWritten();
  ASSERT_EQ(told.done.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(work.Path() / "big.txt"), 1002u);
}

// Ending the thread writes every copy handed over, also those it was held from.
TEST(SavingThread, EndingWritesEveryCopyFirst) {
  ScopedWorkFolder work;
  Told told;
  {
    TSavingThread saver(told.Sink());
    saver.Hold();
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
      saver.Hand(TextJob(work.Path() / name, name));
  }
  EXPECT_EQ(told.done.size(), 3u);
  for (const char* name : {"1.txt", "2.txt", "3.txt"})
    EXPECT_EQ(ReadAll(work.Path() / name), std::string(name) + "\r\n");
}

// Failures are told, not raised, and write nothing: a folder that is not there, and a picture
// whose bytes are no PNG (decoded on the thread, where no other form is left to try).
TEST(SavingThread, AFailureIsToldWithItsErrorAndWritesNothing) {
  ScopedWorkFolder work;
  Told told;
  TSaveJob broken;
  broken.kind = TClipKind::Picture;
  broken.picture.form = TClipFormat::Png;
  broken.picture.bytes = {0x89, 'P', 'N', 'G', 1, 2, 3};
  broken.format = TFileFormat::Png;
  broken.path = Utf8FromPath(work.Path() / "broken.png");
  {
    TSavingThread saver(told.Sink());
    saver.Hand(TextJob(work.Path() / "gone" / "a.txt", "words"));
    saver.Hand(std::move(broken));
    saver.Hand(TextJob(work.Path() / "fine.txt", "fine"));
  }
  ASSERT_EQ(told.done.size(), 3u);
  ASSERT_TRUE(told.done[0].error);
  EXPECT_NE(told.done[0].error->find("a.txt"), std::string::npos) << *told.done[0].error;
  ASSERT_TRUE(told.done[1].error);
  EXPECT_FALSE(told.done[1].picture);
  EXPECT_FALSE(told.done[2].error);
  EXPECT_FALSE(std::filesystem::exists(work.Path() / "broken.png"));
  EXPECT_EQ(ReadAll(work.Path() / "fine.txt"), "fine\r\n");
}

// A picture handed over in its clipboard bytes comes back decoded, for the preview.
TEST(SavingThread, APictureInItsBytesIsDecodedForThePreview) {
  ScopedWorkFolder work;
  Told told;
  TBitmap picture(3, 2, 32);
  picture.Alpha = true;
  for (std::size_t i = 0; i < picture.Bits.size(); ++i)
    picture.Bits[i] = static_cast<std::uint8_t>(40 * i);
  TSaveJob job;
  job.kind = TClipKind::Picture;
  job.picture.form = TClipFormat::DibV5;
  job.picture.bytes = DibV5Of(picture);
  job.format = TFileFormat::Png;
  job.path = Utf8FromPath(work.Path() / "p.png");
  {
    TSavingThread saver(told.Sink());
    saver.Hand(std::move(job));
  }
  ASSERT_EQ(told.done.size(), 1u);
  ASSERT_TRUE(told.done[0].picture);
  EXPECT_EQ(told.done[0].picture->GetWidth(), 3);
  EXPECT_TRUE(told.done[0].picture->Alpha);
  EXPECT_GT(std::filesystem::file_size(work.Path() / "p.png"), 50u);
}

}  // namespace

// Memory running short while the window is told (its message cannot be posted): the telling is
// tried again, the thread goes on with the next copy, and nothing waits for ever.
TEST(SavingThread, AFailureToTellIsTriedAgainAndEndsNothing) {
  ScopedWorkFolder work;
  Told told;
  int failures = 3;
  std::mutex failing;
  TSavingThread::TDone sink = told.Sink();
  {
    TSavingThread saver([&](TSaveDone&& d) {
      {
        const std::lock_guard lock(failing);
        if (failures > 0) {
          --failures;
          throw std::bad_alloc();
        }
      }
      sink(std::move(d));
    });
    saver.Hand(TextJob(work.Path() / "a.txt", "a"));
    saver.Hand(TextJob(work.Path() / "b.txt", "b"));
    saver.WaitUntilWritten();
    EXPECT_EQ(saver.Waiting(), 0u);
  }
  ASSERT_EQ(told.done.size(), 2u);
  EXPECT_EQ(told.done[0].ticket, 1u);
  EXPECT_EQ(told.done[1].ticket, 2u);
  EXPECT_EQ(ReadAll(work.Path() / "b.txt"), "b\r\n");
}
