/*
 * Paints five screenshot-like scenes into a SceneCanvas and returns its RGB bytes. Each public
 * Paint function builds a canvas of the requested size and lays down a background. It then calls
 * the helpers in painting order, so later pieces cover earlier ones and each window's shadow
 * darkens whatever is already under it. Explorer, Editor and PhotoViewer all start from
 * WindowFrame and place their contents at fixed offsets below its 32-pixel title bar. Every
 * varying choice (text, depth, icon colour, token) comes from SceneHash of a seed, so the same
 * size yields the same pixels on every run.
 */
#include "tools/bench/scene.h"

#include "tools/bench/scenecanvas.h"

namespace {

// The nine colours the helpers draw with; kLight and kDark list them in this field order.
struct Palette {
  Rgb window, title, text, dimText, line, pane, altRow, selection, accent;
};

const Palette kLight{{255, 255, 255}, {243, 243, 243}, {28, 28, 28},
                     {96, 96, 96},    {218, 218, 218}, {249, 249, 249},
                     {246, 248, 250}, {204, 232, 255}, {0, 103, 192}};
const Palette kDark{{32, 32, 32}, {43, 43, 43}, {232, 232, 232}, {160, 160, 160}, {64, 64, 64},
                    {38, 38, 38}, {40, 40, 42}, {0, 72, 130},    {96, 205, 255}};

// Any theme other than Light gets the dark palette.
const Palette& PaletteOf(SceneTheme theme) { return theme == SceneTheme::Light ? kLight : kDark; }

// Title bar with caption and the three caption buttons, then the window's face.
void WindowFrame(SceneCanvas& c, int x, int y, int w, int h, const Palette& p, std::uint32_t seed) {
  // The shadow only darkens pixels outside the box, so it must follow everything meant to lie
  // beneath the window.
  c.Shadow(x, y, w, h, 14);
  c.Fill(x, y, w, h, p.window);
  c.Fill(x, y, w, 32, p.title);
  c.Icon(x + 10, y + 8, p.accent);
  c.Text(x + 36, y + 21, seed, 28, p.text);
  for (int b = 0; b < 3; ++b) {
    // Buttons sit in 46-pixel slots counted from the right edge: for b = 0, 1, 2 the 10-pixel dash
    // starts at x + w - 120, - 74 and - 28, and only the middle one also gets a 10-by-10 outline.
    const int bx = x + w - 46 * (3 - b) + 18;
    c.Fill(bx, y + 16, 10, 1, p.text);
    if (b == 1) c.Frame(bx, y + 11, 10, 10, p.text);
  }
  // The outline comes last so it stays visible over the title bar and face.
  c.Frame(x, y, w, h, p.line);
}

void MenuAndToolBar(SceneCanvas& c, int x, int y, int w, const Palette& p, std::uint32_t seed) {
  // Text returns the x after its last glyph, so each five-glyph item starts 14 pixels after the
  // previous one ends.
  for (int i = 0, mx = x + 10; i < 6; ++i) mx = c.Text(mx, y + 17, seed + i, 5, p.text) + 14;
  c.Fill(x, y + 24, w, 40, p.pane);
  for (int i = 0; i < 14; ++i) {
    const Rgb colours[4] = {{230, 180, 40}, {60, 140, 220}, {200, 60, 60}, {80, 170, 90}};
    c.Icon(x + 12 + i * 34, y + 36, colours[SceneHash(seed + i) % 4]);
    // A separator follows every fourth icon (i = 3, 7, 11), inside the gap between icon i and the
    // next.
    if (i % 4 == 3) c.Fill(x + 40 + i * 34, y + 32, 1, 24, p.line);
  }
  // This rule ends the toolbar 96 pixels below the window top, which is why Explorer starts the
  // tree and table at y + 97.
  c.Fill(x, y + 64, w, 1, p.line);
}

// Folder tree: indented rows with expand boxes, folder icons and names; one row selected.
void Tree(SceneCanvas& c, int x, int y, int w, int h, const Palette& p, std::uint32_t seed) {
  c.Fill(x, y, w, h, p.pane);
  // Only whole 22-pixel rows are drawn: Explorer's tree of height 598 gets 27 rows, since a 28th
  // would end at 616.
  for (int row = 0; row * 22 + 22 <= h; ++row) {
    const std::uint32_t r = SceneHash(seed + row);
    // Depth 0 to 3 shifts the row's box, icon and name right by 18 pixels per level.
    const int depth = static_cast<int>(r % 4), ry = y + row * 22;
    // The selection band goes down before the row's contents so they paint over it.
    if (row == 5) c.Fill(x, ry, w, 22, p.selection);
    const int ix = x + 10 + depth * 18;
    // Rows whose hash is divisible by 3 get an outlined box with a dash in it.
    if (r % 3 == 0) {
      c.Frame(ix, ry + 6, 9, 9, p.dimText);
      c.Fill(ix + 2, ry + 10, 5, 1, p.text);
    }
    c.Icon(ix + 14, ry + 3, Rgb{234, 188, 60});
    c.Text(ix + 36, ry + 16, r, 6 + static_cast<int>(r % 12), p.text);
  }
  // Divider on the tree's right edge; Explorer starts the table one pixel past it.
  c.Fill(x + w - 1, y, 1, h, p.line);
}

// Details table: header, alternating rows of name, date, type and size, grid lines.
void Table(SceneCanvas& c, int x, int y, int w, int h, const Palette& p, std::uint32_t seed) {
  // Column offsets from x; each gets a header label, and all but the first a divider.
  static constexpr int columns[4] = {0, 330, 520, 680};
  c.Fill(x, y, w, 26, p.window);
  for (int col : columns) {
    c.Text(x + col + 8, y + 18, seed + col, 8, p.dimText);
    if (col) c.Fill(x + col, y + 4, 1, 18, p.line);
  }
  for (int row = 0; 26 + row * 22 + 22 <= h; ++row) {
    const int ry = y + 26 + row * 22;
    // The four cells of a row use text seeds r to r + 3, so each shows different glyphs.
    const std::uint32_t r = SceneHash(seed * 31 + row);
    // Row index 3 is the selection; other odd rows use the alternate colour.
    c.Fill(x, ry, w, 22, row == 3 ? p.selection : row % 2 ? p.altRow : p.window);
    c.Icon(x + 6, ry + 3, Rgb{70, 130, 200});
    // The name runs 10 to 29 glyphs, at most 203 pixels from x + 28, so it ends before the second
    // column at 330.
    c.Text(x + 28, ry + 16, r, 10 + static_cast<int>(r % 20), p.text);
    c.Text(x + columns[1] + 8, ry + 16, r + 1, 16, p.dimText);
    c.Text(x + columns[2] + 8, ry + 16, r + 2, 9, p.dimText);
    c.Text(x + columns[3] + 8, ry + 16, r + 3, 6, p.dimText);
  }
}

// Everything sits 1 pixel inside the frame's outline. The tree and table are h - 122 high, so they
// stop above the 24-pixel status bar. The table's width w - 263 is what remains after the
// outlines, the 260-pixel tree and its divider. Seed offsets of 100 give each part its own seeds.
void Explorer(SceneCanvas& c, int x, int y, int w, int h, SceneTheme theme, std::uint32_t seed) {
  const Palette& p = PaletteOf(theme);
  WindowFrame(c, x, y, w, h, p, seed);
  MenuAndToolBar(c, x + 1, y + 32, w - 2, p, seed + 100);
  Tree(c, x + 1, y + 97, 260, h - 122, p, seed + 200);
  Table(c, x + 262, y + 97, w - 263, h - 122, p, seed + 300);
  c.Fill(x + 1, y + h - 25, w - 2, 24, p.title);
  c.Text(x + 10, y + h - 8, seed + 400, 30, p.dimText);
}

// A dark code editor: gutter with line numbers, coloured tokens, indentation, a current line
// and a minimap of one-pixel bars.
void Editor(SceneCanvas& c, int x, int y, int w, int h, std::uint32_t seed) {
  // The editor always uses the dark palette, whatever the scene's theme.
  const Palette& p = kDark;
  WindowFrame(c, x, y, w, h, p, seed);
  const Rgb back{30, 30, 30}, gutter{133, 133, 133};
  const Rgb tokens[5] = {
      {86, 156, 214}, {206, 145, 120}, {106, 153, 85}, {220, 220, 170}, {212, 212, 212}};
  c.Fill(x + 1, y + 32, w - 2, h - 33, back);
  // The right-most 100 pixels are kept for the minimap and the scrollbar.
  const int textWidth = w - 100;
  for (int line = 0; 40 + line * 19 + 19 <= h; ++line) {
    const int ly = y + 40 + line * 19;
    const std::uint32_t r = SceneHash(seed + line * 13);
    // The line at index 7 is the current line, highlighted across the text area only.
    if (line == 7) c.Fill(x + 1, ly, textWidth, 19, Rgb{42, 45, 46});
    c.Text(x + 12, ly + 14, r, 3, gutter);
    // Indentation is 0 to 4 steps of 28 pixels, four glyph widths each.
    int tx = x + 60 + static_cast<int>(r % 5) * 28;
    // A count of 0 leaves the line empty apart from its number.
    const int count = static_cast<int>(r % 7);
    for (int t = 0; t < count && tx < x + textWidth - 40; ++t) {
      const std::uint32_t k = SceneHash(r + t);
      const int length = 2 + static_cast<int>(k % 9);
      tx = c.Text(tx, ly + 14, k, length, tokens[k % 5]) + 7;
      // Each source line takes 2 minimap rows, and the pen's offset is scaled down twelvefold. A
      // pen 600 pixels in therefore lands 50 pixels past x + textWidth + 10. The bar is as many
      // pixels wide as the token has glyphs.
      c.Fill(x + textWidth + 10 + (tx - x) / 12, y + 40 + line * 2, length, 1, tokens[k % 5]);
    }
  }
  // Scrollbar track 13 pixels wide down the right, with a 9-by-120 thumb.
  c.Fill(x + w - 14, y + 32, 13, h - 33, Rgb{46, 46, 46});
  c.Fill(x + w - 12, y + 60, 9, 120, Rgb{79, 79, 79});
}

void PhotoViewer(SceneCanvas& c, int x, int y, int w, int h, SceneTheme theme, std::uint32_t seed) {
  const Palette& p = PaletteOf(theme);
  WindowFrame(c, x, y, w, h, p, seed);
  // The photo keeps a 20-pixel margin below the 32-pixel title bar and at the sides and bottom.
  c.Photo(x + 20, y + 52, w - 40, h - 72);
}

void Taskbar(SceneCanvas& c, SceneTheme theme) {
  const Palette& p = PaletteOf(theme);
  const int y = c.Height() - 48;
  c.Fill(0, y, c.Width(), 48, theme == SceneTheme::Light ? Rgb{238, 238, 238} : Rgb{28, 28, 28});
  c.Fill(0, y, c.Width(), 1, p.line);
  // Ten icons 48 pixels apart in a 480-pixel run centred on the canvas; the first four get a
  // 12-by-2 accent mark.
  for (int i = 0; i < 10; ++i) {
    c.Icon(
        c.Width() / 2 - 240 + i * 48 + 4, y + 16,
        Rgb{static_cast<std::uint8_t>(40 + i * 20), 120, static_cast<std::uint8_t>(220 - i * 15)});
    if (i < 4) c.Fill(c.Width() / 2 - 240 + i * 48 + 6, y + 44, 12, 2, p.accent);
  }
  c.Text(c.Width() - 90, y + 22, 7, 5, p.text);
  c.Text(c.Width() - 100, y + 40, 8, 10, p.text);
}

}  // namespace

// The gradient runs top to bottom in the light theme and left to right in the dark one. Windows go
// back to front, with the taskbar last. Positions are fixed pixels, so parts past a smaller canvas
// are clipped. std::move takes the buffer out of the canvas instead of copying it.
std::vector<std::uint8_t> PaintDesktop(std::uint32_t width, std::uint32_t height,
                                       SceneTheme theme) {
  SceneCanvas c(static_cast<int>(width), static_cast<int>(height));
  if (theme == SceneTheme::Light)
    c.Gradient(0, 0, c.Width(), c.Height(), Rgb{70, 130, 200}, Rgb{170, 205, 240}, true);
  else
    c.Gradient(0, 0, c.Width(), c.Height(), Rgb{16, 24, 40}, Rgb{52, 40, 70}, false);
  PhotoViewer(c, c.Width() - 660, 60, 600, 440, theme, 31);
  Explorer(c, 60, 40, 1100, 720, theme, 11);
  Editor(c, 700, 320, 1150, 660, 21);
  Taskbar(c, theme);
  return std::move(c.Pixels());
}

// Windows reach out to x 3600 and y 4000; anything past the canvas is clipped.
std::vector<std::uint8_t> PaintMixed(std::uint32_t width, std::uint32_t height) {
  SceneCanvas c(static_cast<int>(width), static_cast<int>(height));
  c.Photo(0, 0, c.Width(), c.Height());
  Explorer(c, 200, 180, 1300, 900, SceneTheme::Light, 41);
  Editor(c, 1700, 400, 1900, 1300, 51);
  Explorer(c, 400, 2100, 1500, 1000, SceneTheme::Dark, 61);
  PhotoViewer(c, 2200, 2000, 1200, 900, SceneTheme::Light, 71);
  Editor(c, 1000, 3200, 2600, 800, 81);
  return std::move(c.Pixels());
}

std::vector<std::uint8_t> PaintWebPage(std::uint32_t width, std::uint32_t height) {
  SceneCanvas c(static_cast<int>(width), static_cast<int>(height));
  const Palette& p = kLight;
  WindowFrame(c, 0, 0, c.Width(), c.Height(), p, 91);
  // Five 224-pixel tabs 8 pixels apart; tab 1 takes the window colour, matching the address bar
  // row below.
  for (int tab = 0; tab < 5; ++tab) {
    const int tx = 8 + tab * 232;
    c.Fill(tx, 34, 224, 30, tab == 1 ? p.window : p.title);
    c.Icon(tx + 8, 41, Rgb{static_cast<std::uint8_t>(60 + tab * 35), 120, 200});
    c.Text(tx + 32, 54, 500 + static_cast<std::uint32_t>(tab), 22, p.text);
  }
  c.Fill(0, 64, c.Width(), 40, p.window);
  c.Fill(120, 70, c.Width() - 360, 28, p.title);
  c.Text(140, 89, 600, 60, p.dimText);
  c.Fill(0, 104, c.Width(), 1, p.line);
  // The page's text runs in a column starting 400 pixels left of centre.
  const int column = c.Width() / 2 - 400;
  c.Fill(0, 105, c.Width(), 64, Rgb{32, 60, 110});
  c.Text(column, 145, 700, 40, Rgb{255, 255, 255});
  int y = 210;
  // y is a text baseline. Every fourth block opens with a heading drawn twice a pixel apart to
  // thicken it, and only block 2 holds a 300-pixel photo.
  for (int block = 0; y < c.Height() - 60; ++block) {
    const std::uint32_t r = SceneHash(800 + static_cast<std::uint32_t>(block));
    if (block % 4 == 0) {
      c.Text(column, y, r, 30 + static_cast<int>(r % 30), Rgb{20, 20, 20});
      c.Text(column + 1, y, r, 30 + static_cast<int>(r % 30), Rgb{20, 20, 20});  // bold
      y += 36;
    }
    if (block == 2) {
      c.Photo(column, y, 800, 300);
      y += 320;
    }
    for (int line = 0; line < 4 + static_cast<int>(r % 4); ++line, y += 22) {
      const int x = c.Text(column, y, r + static_cast<std::uint32_t>(line), 60, p.text);
      if (line % 3 == 1) c.Text(x + 7, y, r * 7 + static_cast<std::uint32_t>(line), 12, p.accent);
    }
    y += 18;
  }
  c.Fill(c.Width() - 14, 105, 13, c.Height() - 106, p.pane);
  c.Fill(c.Width() - 11, 140, 7, 220, Rgb{190, 190, 190});
  return std::move(c.Pixels());
}

std::vector<std::uint8_t> PaintCodeEditor(std::uint32_t width, std::uint32_t height) {
  SceneCanvas c(static_cast<int>(width), static_cast<int>(height));
  // The editor fills the canvas, so its frame's shadow falls outside and is clipped away.
  Editor(c, 0, 0, c.Width(), c.Height(), 101);
  return std::move(c.Pixels());
}

std::vector<std::uint8_t> PaintDialog(std::uint32_t width, std::uint32_t height) {
  SceneCanvas c(static_cast<int>(width), static_cast<int>(height));
  const Palette& p = kLight;
  WindowFrame(c, 0, 0, c.Width(), c.Height(), p, 111);
  c.Icon(24, 56, p.accent);
  for (int line = 0; line < 3; ++line)
    c.Text(56, 70 + line * 20, 120 + static_cast<std::uint32_t>(line), 44, p.text);
  c.Fill(56, 140, c.Width() - 80, 24, p.window);
  c.Frame(56, 140, c.Width() - 80, 24, Rgb{122, 122, 122});
  c.Text(62, 157, 130, 20, p.text);
  c.Frame(56, 180, 13, 13, Rgb{51, 51, 51});
  c.Text(76, 191, 140, 24, p.text);
  c.Fill(1, c.Height() - 60, c.Width() - 2, 59, p.title);
  for (int b = 0; b < 2; ++b) {
    // Two 92-pixel buttons 104 apart, the second ending 24 pixels from the right; the first is
    // filled with the accent and labelled in white.
    const int bx = c.Width() - 220 + b * 104;
    c.Fill(bx, c.Height() - 44, 92, 28, b == 0 ? p.accent : p.window);
    c.Frame(bx, c.Height() - 44, 92, 28, b == 0 ? p.accent : Rgb{208, 208, 208});
    c.Text(bx + 26, c.Height() - 25, 150 + static_cast<std::uint32_t>(b), 5,
           b == 0 ? Rgb{255, 255, 255} : p.text);
  }
  return std::move(c.Pixels());
}
