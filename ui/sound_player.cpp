#include "ui/sound_player.h"

#include <QSoundEffect>
#include <QUrl>

#include "ui/data_files.h"

namespace nemoka::ui {

SoundPlayer::SoundPlayer(QString dir, QObject* parent) : QObject(parent), dir_(std::move(dir)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const QString& name) {
  if (playing_) playing_->stop();
  playing_ = nullptr;
  current_file_ = find_file(dir_, name);
  if (current_file_.isEmpty()) return;
  auto& effect = effects_[current_file_];
  if (!effect) {
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(current_file_));
  }
  playing_ = effect.get();
  playing_->play();  // starts once decoded when still loading
}

}  // namespace nemoka::ui
