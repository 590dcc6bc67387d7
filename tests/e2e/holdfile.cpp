// Another program that keeps a file open and shares it with no one, for the end-to-end tests:
// no other program may read, write, rename or delete it while it is held. It opens the file,
// writes "held" to READY_FILE, and closes the file and ends when STOP_FILE appears.
//   holdfile.exe FILE READY_FILE STOP_FILE
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  HANDLE file =
      CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  if (FILE* ready = _wfopen(argv[2], L"w")) {
    std::fputs("held\n", ready);
    std::fclose(ready);
  }
  while (GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES) Sleep(50);
  CloseHandle(file);
  return 0;
}
