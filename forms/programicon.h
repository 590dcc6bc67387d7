#pragma once
// The program's icon file: its emblem drawn at the sizes Windows shows icons at.
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> ProgramIconFile();
