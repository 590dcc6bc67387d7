#pragma once
// Pictures that look like real desktop screenshots, painted deterministically for the codec
// benchmark: window chrome, menus, a tree and a table, anti-aliased small text with colour
// fringes (as sub-pixel rendering leaves them), gradients, a code editor and a photo. Their
// pixels decide which filters an encoder picks, so they must be close to what people copy.
#include <cstdint>
#include <vector>

enum class SceneTheme { Light, Dark };

// 8-bit RGB, top row first, `width` * `height` * 3 bytes.
std::vector<std::uint8_t> PaintDesktop(std::uint32_t width, std::uint32_t height, SceneTheme theme);
// A large photo-like background with windows of both themes laid over it.
std::vector<std::uint8_t> PaintMixed(std::uint32_t width, std::uint32_t height);
// A browser over the whole screen: tabs, the address bar, a page of headings, paragraphs,
// links and a photo.
std::vector<std::uint8_t> PaintWebPage(std::uint32_t width, std::uint32_t height);
// A dark code editor over the whole screen.
std::vector<std::uint8_t> PaintCodeEditor(std::uint32_t width, std::uint32_t height);
// A small light dialog: its message, an edit field, a check box and two buttons.
std::vector<std::uint8_t> PaintDialog(std::uint32_t width, std::uint32_t height);
