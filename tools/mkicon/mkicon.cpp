// mkicon: writes the program's icon (the emblem at 16, 32, 48 and 64 pixels) as an .ico file.
// The icon in the source tree is made with it; a test checks that it still is what this makes.
//
//   mkicon OUT.ico
#include <cstdio>

#include "forms/programicon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkicon OUT.ico\n");
    return 2;
  }
  const std::vector<std::uint8_t> bytes = ProgramIconFile();
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
