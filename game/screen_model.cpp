#include "game/screen_model.h"

namespace nemoka {

void Surface::Cls() {
  printed.clear();
  next_x_ = 0;
  next_y_ = 0;
  ++revision;
}

void Surface::set_CurrentX(double x) { next_x_ = x; }
void Surface::set_CurrentY(double y) { next_y_ = y; }

void Surface::Print(const std::string& text, bool line_break) {
  printed.push_back(PrintItem{text, next_x_, next_y_, ForeColor, FontSize, FontBold, line_break});
  next_x_.reset();
  next_y_.reset();
  if (line_break) next_x_ = 0;  // the next line starts at the left edge
  ++revision;
}

}  // namespace nemoka
