#include "ui/data_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace nemoka::ui {

QString find_file(const QString& dir, const QString& name) {
  if (name.isEmpty()) return {};
  const QString exact = QDir(dir).filePath(name);
  if (QFileInfo(exact).isFile()) return exact;
  const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(dir).filePath(entry);
  return {};
}

static QString at2x_name(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QImage read_image(const QString& path) {
  if (path.isEmpty()) return {};
  // Named by its suffix, the reader goes straight to the one decoder: left to guess, it loads
  // every image plugin on the system to ask each whether it knows the file.
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// Read through QImage, not QPixmap::load: that one keeps a copy of every picture in the
// global pixmap cache for the life of the program, long after the window showing it is gone.
static QPixmap read_picture(const QString& path) {
  if (path.isEmpty()) return {};
  return QPixmap::fromImage(read_image(path));
}

QPixmap load_picture(const QString& dir, const QString& name, qreal device_pixel_ratio) {
  if (device_pixel_ratio > 1.0) {
    QPixmap pixmap = read_picture(find_file(dir, at2x_name(name)));
    if (!pixmap.isNull()) {
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
  }
  return read_picture(find_file(dir, name));
}

QPixmap load_picture_path(const QString& path, qreal device_pixel_ratio) {
  const QFileInfo info(path);
  return load_picture(info.path(), info.fileName(), device_pixel_ratio);
}

}  // namespace nemoka::ui
