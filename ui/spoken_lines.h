#pragma once
// Where the game's news is spoken: a status line that only a screen reader hears. Each
// utterance is an object of the notification role inside a status bar, shown as it is said:
// a screen reader speaks such an object when it shows (Orca 43 and later, whatever has the
// focus). The utterances take turns in a ring of places, so that a reader still working
// through an earlier one finds it unchanged.
#include <QString>
#include <QWidget>
#include <array>

namespace nemoka::ui {

class SpokenLines : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPlaces = 16;

  // No size, no focus: nothing of it is seen or reached by the keyboard.
  explicit SpokenLines(QWidget* parent);

  // Says the text to a listening screen reader; costs next to nothing when none listens.
  void say(const QString& text);

  QString text(int place) const { return texts_[static_cast<std::size_t>(place)]; }
  int latest() const { return latest_; }  // the place said last, -1 before any

 private:
  std::array<QString, kPlaces> texts_;
  int latest_ = -1;
};

}  // namespace nemoka::ui
