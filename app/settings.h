#pragma once
// The settings file, memotray.ini: 17 lines without keys, in this order, each ended by CR LF,
// and the lines after them only as far as one differs from its default (so a file of the
// defaults is the very file that earlier versions wrote and read). Texts are in the system's 8-bit
// character set, numbers in decimal, flags 1 or 0. Each line's rule lives once, in the table of
// settings.cpp; the values below are a first start's.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct TSettings {
  std::string folder;           //  1 the destination folder
  int format = 0;               //  2 the format's index
  int numberStyle = 1;          //  3 the number style's index
  std::string baseName;         //  4 the base string
  int number = 0;               //  5 the sequence number
  bool upperCase = false;       //  6 extensions in capitals
  bool autoTargetMenu = false;  //  7 the check of the automatic-saving target menu
  bool clearAfterSave = false;  //  8 the clipboard emptied after a save
  bool overwrite = true;        //  9 existing files replaced without asking
  bool keepSettings = false;    // 10 this file kept on closing
  bool autoSave = false;        // 11 automatic saving on
  int autoTarget = 0;           // 12 what is saved automatically: 0 pictures, 1 texts, 2 both
  int autoPictureFormat = 0;    // 13 the picture format automatic saving announces
  bool sequence = true;         // 14 the name carries the number
  std::string textExt = "TXT";  // 15 the text format's extension
  bool autoSavePicture = true;  // 16 automatic saving takes pictures
  bool autoSaveText = false;    // 17 automatic saving takes texts
  bool utf8Text = false;        // 18 every text saved as UTF-8 without a byte-order mark
  bool smallestPng = true;      // 19 PNG files in their smallest form
  bool lossyWebp = false;       // 20 WebP files lossy at quality 90
  bool stayInTray = false;      // 21 closing or minimising the main window leaves the tray icon
  int hotKey = 0;               // 22 the global hotkey that saves now (hotkey.h); 0 none
  bool richText = false;        // 23 a rich text saved in its own form: HTML, RTF

  bool operator==(const TSettings&) const = default;
};

// What automatic saving takes, as line 12 keeps it: its numbers live here and nowhere else.
enum class TAutoTarget { Pictures, Texts, Both };
// The target of line 12's number: 0 pictures, 1 texts, anything else both.
TAutoTarget AutoTargetOfLine(int line);
int LineOfAutoTarget(TAutoTarget target);
inline bool TakesPictures(TAutoTarget target) { return target != TAutoTarget::Texts; }
inline bool TakesTexts(TAutoTarget target) { return target != TAutoTarget::Pictures; }

// The conversion of a line's text from the file's 8-bit set to the program's UTF-8.
using TTextConversion = std::function<std::string(const std::string&)>;
// The conversion from UTF-8 to the 8-bit set; none when the set lacks a character of the text.
using TExactConversion = std::function<std::optional<std::string>(const std::string&)>;

// A file in UTF-8 starts with these bytes.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The settings of a file's bytes. A line the file does not have (an empty or cut-off file) keeps
// the value of `missing`. Lines may be of any length and end in CR LF or a bare LF. Numbers are
// read as the C library's atol reads them (leading blanks, a sign, digits up to anything else),
// kept within 32 bits; a flag is a number other than 0. A file without lines 16 and 17 takes
// them from line 12. A file that starts with the UTF-8 mark has its texts in UTF-8; any other,
// in the 8-bit set. `linesRead`, when given, gets the number of lines the file had (up to 23).
TSettings ParseSettings(std::string_view bytes, TSettings missing, const TTextConversion& fromAnsi,
                        int* linesRead = nullptr);
// The file's bytes of the settings: the texts in the 8-bit set, the very file every earlier
// version reads, when the set holds every character of them; else the whole file in UTF-8
// behind the mark, so that no character is lost (a folder named in Hangul or with an emoji).
std::string FormatSettings(const TSettings& settings, const TExactConversion& toAnsi);
