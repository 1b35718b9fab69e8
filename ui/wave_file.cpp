/*
 * Reads a RIFF WAVE file whole and walks its chunks until a data chunk follows a fmt chunk, then
 * returns that format with the sample bytes. duration_ms turns the byte count back into time from
 * the format.
 */
#include "ui/wave_file.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace nemoka::ui {

namespace {

constexpr qint64 kLargestWave = 32 * 1024 * 1024;
constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;

QAudioFormat::SampleFormat sample_format(quint16 bits) {
  switch (bits) {
    case 8: return QAudioFormat::UInt8;
    case 16: return QAudioFormat::Int16;
    case 32: return QAudioFormat::Int32;
    default: return QAudioFormat::Unknown;
  }
}

}  // namespace

int Wave::duration_ms() const {
  // Bytes for one second (1,000,000 µs); e.g. 44100 Hz stereo 16-bit gives 176400, so 88200 bytes
  // last 500 ms. The guard gives 0 ms instead of dividing by zero.
  const qint32 bytes_per_second = format.bytesForDuration(1'000'000);
  return bytes_per_second > 0 ? static_cast<int>(qint64(samples.size()) * 1000 / bytes_per_second)
                              : 0;
}

std::optional<Wave> read_wave(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestWave) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
    return std::nullopt;
  }
  const auto u16 = [&bytes](qsizetype at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
  };
  const auto u32 = [&bytes](qsizetype at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
  };
  Wave wave;
  bool have_format = false;
  // Chunks start at 12, after the RIFF header, and each is a 4-byte id, a little-endian 32-bit
  // size and the body. A fmt chunk is read only when its first 16 bytes lie inside the file.
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = u32(at + 4);
    const qsizetype body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      const quint16 tag = u16(body), channels = u16(body + 2), bits = u16(body + 14);
      const quint32 rate = u32(body + 4);
      if ((tag != kFormatPcm && tag != kFormatExtensible) || channels == 0 || rate == 0 ||
          sample_format(bits) == QAudioFormat::Unknown) {
        return std::nullopt;
      }
      wave.format.setChannelCount(channels);
      wave.format.setSampleRate(static_cast<int>(rate));
      wave.format.setSampleFormat(sample_format(bits));
      have_format = true;
    } else if (id == "data" && have_format) {
      // A data chunk cut short by a truncated file plays what is there, in whole frames.
      const qsizetype available = std::min(size, bytes.size() - body);
      const int frame = wave.format.bytesPerFrame();
      // Cut to whole frames: 1001 bytes of 16-bit stereo, with 4-byte frames, keep 1000.
      wave.samples = bytes.mid(body, available - available % frame);
      return wave;
    }
    // A body of odd size is followed by one pad byte, so the next chunk starts at an even offset.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace nemoka::ui
