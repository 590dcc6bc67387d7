#pragma once
// The main window's state: every option a person sets and everything the window shows, in one
// plain struct. The window's input handlers change it and TStart::ShowState shows it in the
// controls; nothing reads a control back to learn it. The settings file keeps a part of it
// (SettingsOfState, StateOfSettings).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clipread.h"
#include "app/fileformat.h"
#include "app/naming.h"
#include "app/settings.h"

class TBitmap;

// What the content box shows: the placeholder, a picture (the one being saved, or the chosen or
// saved file's), or a text's lines.
enum class TContentShown { Placeholder, Picture, Text };

struct TMainState {
  // Where the next copy goes and under which name.
  std::string FFolder;                                     // the destination folder
  std::string FBase;                                       // the base string
  bool FSequence = true;                                   // the name carries the number
  int FFileNumber = 0;                                     // the sequence number
  std::string FNumberText = "00";                          // the number as shown or typed
  int FNumberStyle = 1;                                    // the style's index: #0, #00, #000
  std::optional<TFileFormat> FFormat = TFileFormat::Jpeg;  // none: no format chosen
  std::string FTextExt = "TXT";                            // the text format's extension
  bool FUpperCase = false;                                 // extensions in capitals
  std::string FFileName;                                   // the next file's name, as shown
  bool FNameReady = false;                                 // the name may be saved under
  std::string FSavePath;                                   // the path the save writes
  std::string FClipTitle;  // a copied text's first words, while the base string asks for them
  std::size_t FWritingAtClose = 0;  // closing: copies still being written, shown for the name
  bool FWaitingForRoom = false;     // a copy waits for the ones before it to be written

  // Automatic saving.
  bool FAutoSaveOn = false;
  TAutoTarget FAutoTarget = TAutoTarget::Pictures;
  bool FAutoTargetMenu = false;  // the target menu's own check, kept by the settings file
  int FAutoPictureFormat = 0;    // the picture format's index while texts are chosen

  // Options.
  bool FOverWrite = true;        // a click replaces an existing file unasked
  bool FClearAfterSave = false;  // the clipboard emptied after a save
  bool FUtf8Text = false;        // texts saved as UTF-8 without a byte-order mark
  bool FSmallestPng = true;      // PNG files in the smallest form that keeps every pixel
  bool FLossyWebp = false;       // WebP files lossy at quality 90, their alpha kept whole
  bool FKeepSettings = false;    // the settings file kept on closing
  bool FStayInTray = false;      // closing or minimising the window leaves the tray icon
  int FHotKey = 0;               // the global hotkey that saves now (hotkey.h); 0 none
  bool FViewerFollows = false;   // the viewer shows the chosen file
  bool FRealSize = false;        // the viewer shows pictures at their real size

  // The windows.
  bool FMainShown = false;        // the main window is shown (it hides behind the tool bar)
  bool FToolBarFloating = false;  // the tool bar floats in a window of its own

  // The clipboard indicator and the save button.
  TClipKind FClipKind = TClipKind::Empty;
  std::shared_ptr<const TBitmap> FClipThumbnail;  // the copied picture, reduced
  bool FSaveEnabled = true;                       // the save button takes a click
  bool FClipHolds = true;                         // the save button is red: something to save

  // The file list shows the files of this mask: the chosen format's (with no format chosen,
  // the last one's).
  std::string FListMask;

  // The content box and the copy button.
  TContentShown FContent = TContentShown::Placeholder;
  std::shared_ptr<const TBitmap> FContentPicture;  // drawn into the box's size below
  int FContentWidth = 73;
  int FContentHeight = 73;
  std::vector<std::string> FContentLines;
  bool FCopyEnabled = false;  // a file is chosen to copy back

  TNumberStyle NumberStyle() const { return NumberStyleOfIndex(FNumberStyle); }
  // The format of the files the list shows and of a picture saved: without a choice, bitmaps.
  TFileFormat ShownFormat() const { return FFormat.value_or(TFileFormat::Bmp); }
  // The naming model of the state; `delimiter` the platform's, `now` the clock's time.
  TNaming Naming(char delimiter, const TLocalTime& now) const;
  // A format chosen: a picture format is also the one automatic saving writes pictures in
  // while texts are chosen.
  void ChooseFormat(std::optional<TFileFormat> format);
  // The number, shown in its style.
  void SetFileNumber(int number);
};

// The part of the state the settings file keeps.
TSettings SettingsOfState(const TMainState& state);
// The settings file's values in the state (the folder aside: the window checks it is there). A
// format other than the state's is chosen as a person chooses it: a picture format is then
// also automatic saving's, whatever line 13 says (the window starts on JPEG; the files of every
// earlier version are read so).
void ApplySettingsToState(const TSettings& settings, TMainState& state);
