// A settings file of any content read at start: the program comes up with its windows, and
// keeps to its own ranges whatever the file says.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "app/forms_create.h"
#include "app/start.h"
#include "fuzz/fuzz_target.h"
#include "platform/headless/headless_platform.h"
#include "ui/application.h"

namespace {

// One folder for the whole run: the program reads memotray.ini from its working folder, which
// is that folder while an input runs (and the fuzzer's own again afterwards, for its corpus).
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto p = std::filesystem::temp_directory_path() / "memotray-fuzz-settings";
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

class InFolder {
 public:
  InFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(Folder());
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Folder() / "memotray.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const InFolder inFolder;
  THeadlessPlatform platform;
  {
    TApplication app(platform);
    SetApplication(&app);
    CreateMemotrayForms(app);
    FUZZ_CHECK(Start != nullptr);
    const int format = Start->FormatChoice.ItemIndex();
    // No choice, or one of the five formats (WebP's 4 included).
    FUZZ_CHECK(format >= -1 && format < static_cast<int>(std::size(kFormats)));
    FUZZ_CHECK(Start->NumberArrows.Position() >= Start->NumberArrows.Min() &&
               Start->NumberArrows.Position() <= Start->NumberArrows.Max());
    // Whatever line 5 holds, the program starts with a number a save takes.
    FUZZ_CHECK(Start->State.number >= 0 && Start->State.number <= kLastNumber);
  }
  ForgetMemotrayForms();
  SetApplication(nullptr);
  return 0;
}
