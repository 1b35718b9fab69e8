/*
 * Each said text goes into the next place of the ring (the first into 0, after 15 back to 0), and
 * then utterance_shown is told the old and the new place.
 */
#include "ui/spoken_lines.h"

#include "ui/accessibility.h"

namespace nemoka::ui {

SpokenLines::SpokenLines(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
}

void SpokenLines::say(const QString& text) {
  const int before = latest_;
  latest_ = (latest_ + 1) % kPlaces;
  texts_[static_cast<std::size_t>(latest_)] = text;
  utterance_shown(this, before, latest_);
}

}  // namespace nemoka::ui
