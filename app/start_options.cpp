// Every option a person switches: automatic saving and what it takes, the checks of the options
// menu and the boxes of the main window. Each sets its field of the state; ShowState shows it.
#include "app/fileformat.h"
#include "app/start.h"

void TStart::AutoSaveClick(TObject*) { TurnAutoSave(AutoSaveBox.Checked()); }

void TStart::TurnAutoSave(bool on) {
  State.autoSave = on;
  // Pictures are saved in the chosen picture format, PNG while texts are chosen.
  if (State.autoSave)
    State.autoPictureFormat =
        IndexOfFormat(PictureFormatOr(State.format ? IndexOfFormat(*State.format) : -1));
}

void TStart::AutoTargetPicturesClick(TObject*) { State.autoTarget = TAutoTarget::Pictures; }
void TStart::AutoTargetTextsClick(TObject*) { State.autoTarget = TAutoTarget::Texts; }
void TStart::AutoTargetBothClick(TObject*) { State.autoTarget = TAutoTarget::Both; }

// The clipboard emptied after every save.
void TStart::EmptyAfterSaveClick(TObject*) { State.clearAfterSave = !State.clearAfterSave; }

// Texts saved as UTF-8 without a byte-order mark, whatever the code page holds.
void TStart::TextsAsUtf8Click(TObject*) { State.utf8Text = !State.utf8Text; }

// PNG files in the smallest form that keeps every pixel, or as earlier versions wrote them.
void TStart::SmallestPngClick(TObject*) { State.smallestPng = !State.smallestPng; }

// WebP files lossy at quality 90 (their alpha kept whole), or lossless.
void TStart::LossyWebpClick(TObject*) { State.lossyWebp = !State.lossyWebp; }

void TStart::OverwriteClick(TObject*) { State.overwrite = OverwriteBox.Checked(); }

void TStart::KeepSettingsClick(TObject*) { State.keepSettings = KeepSettingsBox.Checked(); }

void TStart::StayInTrayClick(TObject*) { State.stayInTray = !State.stayInTray; }

// A text copied with its rich form ("HTML Format", "Rich Text Format") saved in that form, as a
// .html or .rtf file the list shows beside the texts; or its plain text, as always.
void TStart::RichTextClick(TObject*) {
  State.richText = !State.richText;
  FormatChanged();
}

// The viewer box switched: the viewer shows the chosen file, or goes.
void TStart::ViewerFollowsClick(TObject* sender) {
  State.viewerFollows = ViewerFollowsBox.Checked();
  FileListClick(sender);
}
