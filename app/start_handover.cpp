// The saving thread seen from the window: a copy handed over under its name and number, the
// window told when it is written (or not), and closing after every copy is written.
#include <utility>

#include "app/clipread.h"
#include "app/filecontent.h"
#include "app/start.h"
#include "imaging/bitmap.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

// The thread tells of each copy written by a call posted to the window's thread.
void TStart::StartSavingThread() {
  TPlatform& platform = Application().Platform();
  saver_ = std::make_unique<TSavingThread>(
      [this, &platform, alive = std::weak_ptr<bool>(alive_)](TSaveDone&& written) {
        auto done = std::make_shared<TSaveDone>(std::move(written));
        try {
          platform.Post([this, alive, done] {
            if (alive.lock()) RunThenShow([&] { SaveWritten(*done); });
          });
        } catch (...) {
          written = std::move(*done);  // for the next attempt
          throw;
        }
      });
}

// The copy goes to the saving thread under the name and number it was given; the next copy
// takes the next number at once, so that numbers follow the order of the copies. While too
// much waits to be written, this waits for room: no copy is dropped.
void TStart::HandOver(TSaveJob job, std::uint32_t sequence, std::size_t signature) {
  TPendingSave save{State.folder,   State.fileName,
                    State.savePath, State.sequence ? State.number : -1,
                    sequence,       signature};
  // Too much waits to be written: the window waits for room, and says so on the screen first,
  // since it paints nothing while it waits.
  std::optional<TScopedFlag> waiting;
  if (saver_->WouldWait(job.Size())) {
    waiting.emplace(State.waitingForRoom);
    ShowState();
    Application().Platform().PaintNow(*this);
  }
  lastTicket_ = saver_->Hand(std::move(job));
  waiting.reset();
  pending_.emplace(lastTicket_, std::move(save));
  HoldUpSessionEndWhileWriting();
  if (State.sequence) State.SetNumber(State.number + 1);
  richExtension_.clear();
  UpdateFileName();
  if (WaitForEachSave) FinishSaving();
}

void TStart::HoldUpSessionEndWhileWriting() {
  const bool writing = !pending_.empty();
  if (writing == sessionEndHeldUp_) return;
  sessionEndHeldUp_ = writing;
  Application().Platform().BlockSessionEnd(
      *this, writing ? "クリップボードのコピーをファイルに保存しています" : "");
}

bool TStart::PendingWrites(const std::string& path) const {
  for (const auto& [ticket, save] : pending_)
    if (SameTextIgnoringCase(save.path, path)) return true;
  return false;
}

// A bridge's second announcement of a copy still on its way: the clipboard's count moved on,
// but it still holds that copy, which "empty after saving" may empty.
void TStart::SameCopyAnnouncedAgain(std::size_t signature, std::uint32_t sequence) {
  // Only a newer announcement carries the copy over: an older one, whose reading a newer one
  // interrupted, finishes after it and must not take the copy back to its count.
  for (auto& [ticket, save] : pending_)
    if (save.signature == signature && static_cast<std::int32_t>(sequence - save.sequence) > 0)
      save.sequence = sequence;
}

void TStart::FinishSaving() {
  saver_->WaitUntilWritten();
  Application().Platform().RunPosted();
}

// The saving thread's word on a copy: the list, the preview and the clipboard as after a save,
// or the failure said.
void TStart::SaveWritten(TSaveDone& done) {
  const auto found = pending_.find(done.ticket);
  if (found == pending_.end()) return;
  TPendingSave save = std::move(found->second);
  pending_.erase(found);
  HoldUpSessionEndWhileWriting();
  if (!done.error && !done.path.empty() && done.path != save.path) WrittenElsewhere(save, done);
  // Closing goes on after the last copy also when what follows a save fails (the clipboard,
  // held by another program, cannot be emptied): the failure is said, the window still closes.
  try {
    if (done.error) {
      SaveFailed(done.ticket, save, *done.error);
    } else {
      TClipSnapshot clip;
      clip.kind = done.picture ? TClipKind::Picture : TClipKind::Text;
      clip.picture = std::move(done.picture);
      clip.text = std::move(done.text);
      clip.asIs = done.asIs;
      AfterSave(save, clip);
    }
  } catch (...) {
    CloseOnceWritten();
    throw;
  }
  CloseOnceWritten();
}

void TStart::CloseOnceWritten() {
  if (!closeWhenWritten_) return;
  State.writingAtClose = pending_.size();
  if (pending_.empty()) Close();
}

// The copy's name was taken when it was written (another program made the file meanwhile), and
// it went under the next free name: the window follows it, and numbers go on after it.
void TStart::WrittenElsewhere(TPendingSave& save, const TSaveDone& done) {
  const std::string oldFile = Utf8FromPath(PathFromUtf8(save.path).filename());
  const std::string newFile = Utf8FromPath(PathFromUtf8(done.path).filename());
  save.name = save.name.substr(0, save.name.size() - oldFile.size()) + newFile;
  save.path = done.path;
  if (save.number < 0 || done.number < 0) return;
  save.number = done.number;
  if (State.sequence && State.number <= done.number) {
    State.SetNumber(done.number + 1);
    UpdateFileName();
  }
}

// Nothing was written: the error names the file. The number goes back to the copy's own when no
// later copy took one meanwhile, as if the save had not been tried.
void TStart::SaveFailed(std::uint64_t ticket, const TPendingSave& save, const std::string& error) {
  const bool named = error.find(save.path) != std::string::npos;
  Application().Platform().ShowErrorBox(
      named ? error : error + "\n" + save.name + " は保存されませんでした", Application().Title);
  if (save.number >= 0 && ticket == lastTicket_ && State.number == save.number + 1) {
    State.SetNumber(save.number);
    UpdateFileName();
  }
}

// Once the file is written: its entry chosen in the list and previewed from what was saved, the
// clipboard's picture shown when the reaction left that to the save, and the clipboard emptied
// when so set and it still holds the copy. The folder is not read again for the program's own
// file, nor the file read back.
void TStart::AfterSave(const TPendingSave& save, const TClipSnapshot& clip) {
  // A file saved into a sub-folder, or into a folder left meanwhile, joins no entry of the list.
  const bool inSubFolder = !Naming().FoldersOf(save.name).empty();
  const bool listed = !inSubFolder && save.folder == State.folder;
  ShowState();  // the list shows the files of the format saved in before the new one joins
  const int entry =
      listed ? FileList.FileWritten(Utf8FromPath(PathFromUtf8(save.path).filename())) : -1;
  if (listed) lastSaved_ = save.path;
  FileList.ClearSelection();
  if (entry >= 0) {
    FileList.SetItemIndex(entry);
    FileList.SetSelected(entry, true);
  }
  // The content box shows what was saved: previewed when the list shows the file (or it went
  // into a sub-folder), else as it was being saved.
  if (entry >= 0 || inSubFolder)
    PreviewSaved(clip, save.path);
  else if (clip.picture)
    SetContentToPicture(*clip.picture);
  else if (clip.asIs)
    State.SetContentLines(FileTextLines(save.path, {clip.text.begin(), clip.text.end()}, true));
  else
    State.SetContentLines({ShownText(TextOfFile(clip.text, Application().Platform()))});
  State.copyEnabled = entry >= 0;
  const bool stillOnClipboard = Clipboard().SequenceNumber() == save.sequence;
  if (clip.picture && stillOnClipboard && !State.clipThumbnail) SetClipThumbnail(*clip.picture);
  if (State.clearAfterSave && stillOnClipboard) Clipboard().ClearIfUnchanged(save.sequence);
}
