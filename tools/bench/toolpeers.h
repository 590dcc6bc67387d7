#pragma once
// The command-line tools people reach for to make a picture's file smaller, run on the usual
// PNG of the picture as a person runs them: optipng -o2 and cwebp -lossless -exact at its
// defaults. Each gives the file's size and the tool's whole run in ms (its start, reading the
// PNG and writing, so its time is an upper bound of its encoder's).
#include <cstddef>
#include <cstdint>
#include <vector>

struct ToolResult {
  std::size_t bytes = 0;  // 0: the tool is not there or failed
  double ms = 0;
};

ToolResult OptiPng(const std::vector<std::uint8_t>& usualPng);
ToolResult CWebPLossless(const std::vector<std::uint8_t>& usualPng);
