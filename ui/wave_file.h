#pragma once
// Reading the program's wave files: uncompressed PCM only, whole into memory.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <optional>

namespace nemoka::ui {

struct Wave {
  QAudioFormat format;
  QByteArray samples;  // interleaved frames exactly as stored
  int duration_ms() const;
};

// The wave at path; nothing when the file is missing, not RIFF WAVE, not 8, 16 or 32-bit
// PCM, or larger than a sound effect has reason to be.
std::optional<Wave> read_wave(const QString& path);

}  // namespace nemoka::ui
