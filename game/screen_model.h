#pragma once
// The screen as the procedures see it: plain data that the Qt windows copy onto widgets.
// Units: positions and sizes of the main window's controls are twips unless said otherwise
// (the board Pic1 and everything inside it measure in board pixels).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nemoka {

// Colours are numbers of the 16-colour console palette; kDesigned keeps the window design's.
inline constexpr int kDesigned = -1;

// Mouse buttons as the press handlers receive them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// A label, button, frame, option button, filled rectangle, menu entry or picture control.
struct Control {
  std::string caption;
  bool visible = true;
  int fore_colour = kDesigned;  // palette 0..15
  int fill_colour = kDesigned;  // palette 0..15 (filled rectangles)
  double font_size = 0;         // points; 0 keeps the designed size
  double left = 0, top = 0;     // in the container's unit
  double width = 0, height = 0;

  bool operator==(const Control&) const = default;
};

struct Timer {
  int Interval = 0;  // ms; 0 stops the timer
};

// One print on a picture surface. x or y is set when the print position was set (or reset by
// Cls or a line break) since the previous print; otherwise the print continues where the
// previous one left off: after the previous text on its line, or on the next line when the
// previous print ended with a line break (the line height is the real font's).
struct PrintItem {
  std::string text;
  std::optional<double> x, y;
  int colour = 0;
  double size = 0;
  bool bold = false;
  bool line_break = false;

  bool operator==(const PrintItem&) const = default;
};

// A picture surface that keeps what is printed on it.
struct Surface : Control {
  std::vector<PrintItem> printed;
  int ForeColor = 0;
  double FontSize = 0;
  bool FontBold = false;
  std::uint64_t revision = 0;  // grows on every change of what is printed

  void Cls();  // empties the surface; the print position returns to 0, 0
  void set_CurrentX(double x);
  void set_CurrentY(double y);
  void Print(const std::string& text, bool line_break = true);

 private:
  std::optional<double> next_x_, next_y_;
};

}  // namespace nemoka
