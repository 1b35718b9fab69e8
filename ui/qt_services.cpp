/*
 * Carries out the rules' requests to the toolkit. Sounds go to the sound player, the two modal
 * windows run their own loops, and message and input boxes belong to the dialog parent, or to no
 * window while none has been set. Ending the program calls the injected end_now, and random
 * numbers come from a source seeded from the clock.
 */
#include "ui/qt_services.h"

#include <QDate>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <chrono>

#include "ui/commentary_window.h"
#include "ui/record_table_window.h"
#include "ui/sound_player.h"

namespace nemoka::ui {

QtServices::QtServices(SoundPlayer& sound, CommentaryWindow& commentary,
                       RecordTableWindow& records, std::function<void()> end_now)
    : sound_(sound),
      commentary_(commentary),
      records_(records),
      end_now_(std::move(end_now)),
      random_(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

void QtServices::play_sound(const std::string& name) { sound_.play(QString::fromStdString(name)); }

ModalClose QtServices::show_commentary_modal() {
  return commentary_.run_modal();
}

void QtServices::show_record_table_modal() {
  records_.run_modal();
}

std::string QtServices::input_box(const std::string& prompt, const std::string& title) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, QString::fromStdString(title),
                                             QString::fromStdString(prompt), QLineEdit::Normal,
                                             QString(), &ok);
  // A cancelled box returns an empty string, the same as an empty entry confirmed with OK.
  return ok ? text.toStdString() : std::string();
}

bool QtServices::ask_quit() {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageTitle),
                  QString::fromUtf8(view::kQuitQuestion), QMessageBox::Yes | QMessageBox::No,
                  parent_);
  // No is the default, so Enter alone never quits.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtServices::show_close_message() {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kMessageTitle),
                  QString::fromUtf8(view::kCloseMessage), QMessageBox::Ok, parent_);
  box.exec();
}

void QtServices::show_error(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kMessageTitle),
                  QString::fromStdString(text), QMessageBox::Ok, parent_);
  box.exec();
}

void QtServices::end_program() { end_now_(); }

std::string QtServices::today_short_date() {
  // The date in the system locale's short format, so its layout follows the player's settings.
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

double QtServices::random() { return random_.next(); }

}  // namespace nemoka::ui
