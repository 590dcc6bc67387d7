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
  std::string folder;                                     // the destination folder
  std::string baseName;                                   // the base string
  bool sequence = true;                                   // the name carries the number
  int number = 0;                                         // the sequence number
  std::string numberText = "00";                          // the number as shown or typed
  int numberStyle = 1;                                    // the style's index: #0, #00, #000
  std::optional<TFileFormat> format = TFileFormat::Jpeg;  // none: no format chosen
  std::string textExt = "TXT";                            // the text format's extension
  bool upperCase = false;                                 // extensions in capitals
  std::string fileName;                                   // the next file's name, as shown
  bool nameReady = false;                                 // the name may be saved under
  std::string savePath;                                   // the path the save writes
  std::string clipTitle;  // a copied text's first words, while the base string asks for them
  std::size_t writingAtClose = 0;  // closing: copies still being written, shown for the name
  bool waitingForRoom = false;     // a copy waits for the ones before it to be written

  // Automatic saving.
  bool autoSave = false;
  TAutoTarget autoTarget = TAutoTarget::Pictures;
  bool autoTargetMenu = false;  // the target menu's own check, kept by the settings file
  int autoPictureFormat = 0;    // the picture format's index while texts are chosen

  // Options.
  bool overwrite = true;        // a click replaces an existing file unasked
  bool clearAfterSave = false;  // the clipboard emptied after a save
  bool utf8Text = false;        // texts saved as UTF-8 without a byte-order mark
  bool smallestPng = true;      // PNG files in the smallest form that keeps every pixel
  bool lossyWebp = false;       // WebP files lossy at quality 90, their alpha kept whole
  bool keepSettings = false;    // the settings file kept on closing
  bool stayInTray = false;      // closing or minimising the window leaves the tray icon
  int hotKey = 0;               // the global hotkey that saves now (hotkey.h); 0 none
  bool richText = false;        // a text copied with HTML or RTF saved in that form
  bool startAtSignIn = false;   // the system starts the program at sign-in (read from it)
  bool viewerFollows = false;   // the viewer shows the chosen file
  bool realSize = false;        // the viewer shows pictures at their real size

  // The windows.
  bool mainShown = false;        // the main window is shown (it hides behind the tool bar)
  bool toolBarFloating = false;  // the tool bar floats in a window of its own

  // The clipboard indicator and the save button.
  TClipKind clipKind = TClipKind::Empty;
  std::shared_ptr<const TBitmap> clipThumbnail;  // the copied picture, reduced
  bool saveEnabled = true;                       // the save button takes a click
  bool clipHolds = true;                         // the save button is red: something to save

  // The file list shows the files of this mask: the chosen format's (with no format chosen,
  // the last one's). Its entries and the chosen ones are not here: the list keeps them itself,
  // as the folder's own listing, read again when the folder changes on disk (another program's
  // files come and go) and chosen by the person with the keyboard and the mouse; the state would
  // only hold a second copy that could fall behind. Handlers ask the list which are chosen.
  std::string listMask;

  // The content box and the copy button.
  TContentShown content = TContentShown::Placeholder;
  std::shared_ptr<const TBitmap> contentPicture;  // drawn into the box's size below
  int contentWidth = 73;
  int contentHeight = 73;
  std::vector<std::string> contentLines;
  bool copyEnabled = false;  // a file is chosen to copy back

  TNumberStyle NumberStyle() const { return NumberStyleOfIndex(numberStyle); }
  // The format of the files the list shows and of a picture saved: without a choice, bitmaps.
  TFileFormat ShownFormat() const { return format.value_or(TFileFormat::Bmp); }
  // The naming model of the state; `delimiter` the platform's, `now` the clock's time.
  TNaming Naming(char delimiter, const TLocalTime& now) const;
  // A format chosen: a picture format is also the one automatic saving writes pictures in
  // while texts are chosen.
  void ChooseFormat(std::optional<TFileFormat> chosen);
  // The number, and its text in the style.
  void SetNumber(int value);
  // What the content box shows: a picture drawn into width x height, a text's lines, or the
  // placeholder.
  void SetContentPicture(std::shared_ptr<const TBitmap> picture, int width, int height);
  void SetContentLines(std::vector<std::string> lines);
  void SetContentPlaceholder() { content = TContentShown::Placeholder; }
};

// The part of the state the settings file keeps.
TSettings SettingsOfState(const TMainState& state);
// The settings file's values in the state (the folder aside: the window checks it is there). A
// format other than the state's is chosen as a person chooses it: a picture format is then
// also automatic saving's, whatever line 13 says (the window starts on JPEG; the files of every
// earlier version are read so).
void ApplySettingsToState(const TSettings& settings, TMainState& state);
