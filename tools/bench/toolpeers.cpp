#include "tools/bench/toolpeers.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The picture's PNG in a fresh folder, the tool's command run on it (the fastest of `runs`
// runs), and the size of the file it wrote.
ToolResult Run(const std::vector<std::uint8_t>& png, const std::string& command, int runs) {
  std::string made = (fs::temp_directory_path() / "memotray-peer-XXXXXX").string();
  if (!mkdtemp(made.data())) return {};
  const fs::path folder = made;
  const fs::path in = folder / "in.png", out = folder / "out";
  std::ofstream(in, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::string line = command;
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"IN", in.string()}, {"OUT", out.string()}})
    line.replace(line.find(from), from.size(), "'" + to + "'");
  ToolResult result;
  for (int i = 0; i < runs; ++i) {
    fs::remove(out);
    const auto t0 = std::chrono::steady_clock::now();
    const int status = std::system((line + " >/dev/null 2>&1").c_str());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (status != 0 || !fs::exists(out)) break;
    result.bytes = fs::file_size(out);
    result.ms = i == 0 ? ms : std::min(result.ms, ms);
  }
  fs::remove_all(folder);
  return result;
}

}  // namespace

ToolResult OptiPng(const std::vector<std::uint8_t>& usualPng) {
  return Run(usualPng, "optipng -o2 -quiet -out OUT IN", 3);
}

ToolResult CWebPLossless(const std::vector<std::uint8_t>& usualPng) {
  return Run(usualPng, "cwebp -lossless -exact -quiet IN -o OUT", 3);
}
