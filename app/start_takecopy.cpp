// Taking the copy: the clipboard read for a save into the next numbered file, the one path by
// which files are written. The window decides the format, asks the questions, takes the free
// name and shows the picture and the text; the copy is then handed over to the saving thread
// (start_handover.cpp), which writes it.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/clipread.h"
#include "app/clipsave.h"
#include "app/filecontent.h"
#include "app/start.h"
#include "imaging/bitmap.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

// A save that finds the name not ready is refused with the name error, unless the change of
// format just said so (`shownBefore`: the count of name errors before it); during automatic
// saving the message shows once until the name is ready again, not for every copy.
bool TStart::RefuseUnreadyName(int shownBefore, TSaveHow how) {
  if (State.nameReady) return false;
  const bool automatic = how == TSaveHow::Automatic;
  const bool said = nameErrorsShown_ != shownBefore || (automatic && autoNameErrorShown_);
  if (!said) SayNameError();
  if (automatic) autoNameErrorShown_ = true;
  return true;
}

void TStart::SayClipboardEmpty() {
  if (!State.autoSave) Say("クリップボードには何も保存されていません", "空クリップボード", mbOK);
}

// The format the clipboard's content goes in: switched to when it is not the chosen one (the
// switch shows the new name). False, after saying why, when it cannot be saved.
bool TStart::ChooseFormatToSave(TClipKind kind) {
  const TSaveTarget target =
      TargetOfSave(kind, State.format, State.autoSave, State.autoPictureFormat);
  switch (target.refusal) {
    case TSaveTarget::TRefusal::Empty:
      SayClipboardEmpty();
      return false;
    case TSaveTarget::TRefusal::PictureAsText:
      Say("クリップボードには画像が保存されていますが，ファイル名の拡張子が画像を示すものになって"
          "います",
          "ファイル名エラー", mbOK);
      return false;
    case TSaveTarget::TRefusal::None:
      break;
  }
  if (target.format) ChangeFormat(*target.format);
  return true;
}

// What the save writes, taken from the clipboard as it is (a picture is decoded by the saving
// thread); none when the text went before it could be read (its owner replaced it): there is
// nothing to save, rather than an empty text file.
std::optional<TSaveJob> TStart::TakeCopy(TCopyOnClipboard& copy) {
  TSaveJob job;
  job.kind = copy.kind;
  if (copy.kind == TClipKind::Picture) {
    // The picture the reaction took for this change, else taken now (a private copy saved on
    // request is taken for this save alone: the program keeps none of it).
    job.picture = copy.picture ? std::move(*copy.picture) : TakeClipboardPicture(Clipboard());
    State.clipTitle.clear();  // a picture has no words to be named by
    // A bitmap the system handed over is shown at once; a picture in its bytes when written.
    if (job.picture.bitmap) SetContentToPicture(*job.picture.bitmap);
    return job;
  }
  std::optional<TClipText> text;
  try {
    text = ReadTextOfThisCopy();
  } catch (const ETextTooLarge& e) {
    if (ReportedAlready(e)) return std::nullopt;  // said once for the copy
    throw;
  }
  // With the option on, a text that came with its rich form (of the same copy) is saved in that
  // form, named with its extension for this save; a rich form alone is a text too.
  std::optional<TRichCopy> rich = State.richText ? ReadRichText(Clipboard()) : std::nullopt;
  if (rich && text && rich->sequence != text->sequence) rich.reset();
  if (!text && !rich) {
    SayClipboardEmpty();
    return std::nullopt;
  }
  if (text) {
    job.text = TextFileBytes(*text, State.utf8Text, Application().Platform());
    State.clipTitle = TitleOfClip(*text);
    // A bridge may announce the copy again while it is read (the announcement runs inside the
    // reading): what was read is the copy of the count taken with it, while the clipboard was
    // still open; a copy made after that keeps a count of its own and is not taken for this one.
    copy.sequence = text->sequence;
  }
  if (rich) TakeRichForm(job, std::move(*rich), copy, !text);
  return job;
}

// The rich form's bytes as the file's, its extension naming this save; a rich form without a
// plain text is named by the words of its own text.
void TStart::TakeRichForm(TSaveJob& job, TRichCopy rich, TCopyOnClipboard& copy, bool alone) {
  if (alone) {
    State.clipTitle = TitleOfClip({true, TextOfRichFile(rich.form, rich.bytes), rich.sequence});
    copy.sequence = rich.sequence;
  }
  job.text = std::move(rich.bytes);
  job.asIs = true;
  richExtension_ = rich.form == TRichForm::Html ? kHtmlExtension : kRtfExtension;
}

// The copy's text; asked for again a few times when it cannot be had at once while the copy is
// still the same one: a bridge to another clipboard (Wine's to X11) fetches it from its owner,
// which may answer late, and a copy is not to be lost for that. Only then does the window wait.
std::optional<TClipText> TStart::ReadTextOfThisCopy() {
  constexpr int kAttempts = 4;
  constexpr std::chrono::milliseconds kPause{100};
  TClipboard& clipboard = Clipboard();
  const std::uint32_t sequence = clipboard.SequenceNumber();
  for (int attempt = 1;; ++attempt) {
    std::optional<TClipText> text = ReadClipboardText(clipboard);
    const bool offered =
        clipboard.HasFormat(TClipFormat::UnicodeText) || clipboard.HasFormat(TClipFormat::Text);
    if (text || attempt == kAttempts || !offered || clipboard.SequenceNumber() != sequence)
      return text;
    std::this_thread::sleep_for(kPause);
  }
}

// Whether a copy its owner marked private is refused: always when saving automatically, and on
// a click unless the person says so (No is the default).
bool TStart::RefusePrivateCopy(TSaveHow how) {
  if (how == TSaveHow::Automatic) return true;
  return Say("保存しないよう指定されたデータです。保存しますか？", "", mbYesNo) != mrYes;
}

// A click saves what the clipboard holds now, asking what a click asks.
void TStart::SaveNowClick(TObject*) {
  TCopyOnClipboard copy;
  copy.secret = IsPrivateCopy(Clipboard());
  copy.kind = KindOfClipboard(Clipboard(), State.richText);
  copy.sequence = Clipboard().SequenceNumber();
  SaveCopy(std::move(copy), TSaveHow::ByClick);
}

// The one save, by click or automatically: the format chosen for the kind, the name checked, the
// copy taken, the questions asked (a click asks before it replaces a file, an automatic save
// takes a free name), and the copy handed to the saving thread under its name and number.
void TStart::SaveCopy(TCopyOnClipboard copy, TSaveHow how) {
  if (copy.secret && RefusePrivateCopy(how)) return;
  const int nameErrors = nameErrorsShown_;
  if (!ChooseFormatToSave(copy.kind) || RefuseUnreadyName(nameErrors, how)) return;
  std::optional<TSaveJob> job = TakeCopy(copy);
  if (!job) return;
  // A rich copy's extension names this save alone; the next name is the text's again.
  try {
    SaveTakenCopy(std::move(*job), copy, how);
  } catch (...) {
    richExtension_.clear();
    throw;
  }
  if (richExtension_.empty()) return;
  richExtension_.clear();
  UpdateFileName();
}

// The copy taken: its name filled in and checked, the questions asked, and the copy handed over.
void TStart::SaveTakenCopy(TSaveJob job, const TCopyOnClipboard& copy, TSaveHow how) {
  const bool automatic = how == TSaveHow::Automatic;
  if (automatic) takenSequence_ = copy.sequence;
  const std::size_t signature = automatic ? SignatureOfJob(job) : 0;
  if (automatic) {
    const auto now = Application().Platform().Now();
    if (repeats_.Repeats(signature, now)) return SameCopyAnnouncedAgain(signature, copy.sequence);
    // The copy counts as handled from here: announced again while its question or its error
    // is shown (or after a failed write), it is neither asked nor reported a second time.
    repeats_.Saved(signature, now);
  }
  // The name's fields are filled in now: the clock's time of the save, the copy's words.
  UpdateFileName();
  MakeSavePath();
  bool mayReplace = false;
  if (RefuseBadName() || !MayWrite(how, mayReplace)) return;
  bool madeFolder = false;
  if (!MakeSaveFolders(madeFolder)) return;
  if (madeFolder) FolderList.Update();
  job.format = State.ShownFormat();
  job.path = State.savePath;
  job.options = {State.smallestPng, State.lossyWebp};
  // Unless the person agreed to replace a file, the write itself refuses one found at the name
  // then (another program's, or one the file system takes as the same name) and takes the
  // next free name.
  if (!mayReplace)
    job.freeNames = TSaveJob::TFreeNames{Naming(), State.number, State.NumberStyle()};
  HandOver(std::move(job), copy.sequence, signature);
  if (automatic) repeats_.Saved(signature, Application().Platform().Now());  // from here
}

// A filled-in name no file can have (a character no name holds, a device's name, a sub-folder
// that cannot be one, a path too long) is refused with the name error before anything is
// written or numbered.
bool TStart::RefuseBadName() {
  const std::optional<TNameProblem> problem = Naming().ProblemOf(State.fileName);
  if (!problem) return false;
  ++nameErrorsShown_;
  Say(NameProblemText(*problem), "ファイル名エラー", mbOK);
  return true;
}

// The sub-folders the name goes into, made when missing (`made`: some were). False, after
// saying so, when one cannot be made (a file of its name is there, no right to make it).
bool TStart::MakeSaveFolders(bool& made) {
  TFileSystem& files = Application().Platform().FileSystem();
  const TNaming naming = Naming();
  for (const std::string& folder : naming.FoldersOf(State.fileName)) {
    const std::string path = naming.PathOf(folder);
    if (files.IsFolder(path)) continue;
    if (!files.MakeFolder(path)) {
      Say("フォルダ「" + folder + "」を作成できないため保存できません", "フォルダ作成エラー", mbOK);
      return false;
    }
    made = true;
  }
  return true;
}

// Whether the save goes on to write the save path, and whether it may replace a file there
// (`mayReplace`). A number past the last one is refused. An automatic save never replaces a
// file: nobody saw its name before it was written. A save by click replaces an existing file
// silently with OverwriteBox checked, else only when the person says so.
bool TStart::MayWrite(TSaveHow how, bool& mayReplace) {
  mayReplace = false;
  if (State.sequence && State.number > kLastNumber) {
    SayNumberPastLast();
    return false;
  }
  if (how == TSaveHow::Automatic) return TakeFreeName();
  const bool taken =
      Application().Platform().FileSystem().Exists(State.savePath) || PendingWrites(State.savePath);
  if (State.overwrite || !taken) {
    mayReplace = State.overwrite;
    return true;
  }
  mayReplace = Say(State.fileName + " はすでにあります，上書きしますか？", "", mbOKCancel) == mrOk;
  return mayReplace;
}

// The save's name moves on to the first that names nothing in the folder: with the number, the
// number field and the shown name move on with it (the next save goes on from there). In the
// folder the list shows, the list's knowledge of its files answers: asking the system for a
// name that is not there reads a crowded folder whole under Wine. A file the list has not seen
// yet (another program's, a moment ago) is found by the write itself, which never replaces it.
bool TStart::TakeFreeName() {
  TFileSystem& files = Application().Platform().FileSystem();
  const TNaming naming = Naming();
  const bool listed = FileList.Directory() == State.folder;
  const std::optional<TNaming::TFreeName> free =
      naming.FirstFree(State.number, State.NumberStyle(), [&](const std::string& name) {
        const std::string path = naming.PathOf(name);
        const bool known =
            listed && naming.FoldersOf(name).empty() ? FileList.Knows(name) : files.Exists(path);
        return known || PendingWrites(path);
      });
  if (!free) {
    SayNumberPastLast();
    return false;
  }
  if (State.sequence && free->number != State.number) State.SetNumber(free->number);
  State.fileName = free->name.name;
  State.savePath = naming.PathOf(free->name.name);
  return !RefuseBadName();  // a longer number or "-2" may take the path past its limit
}

void TStart::SayNumberPastLast() {
  Say("連番号が上限の " + std::to_string(kLastNumber) +
          " を超えるため保存できません。リセットで 0 に戻してください",
      "ファイル名エラー", mbOK);
}
