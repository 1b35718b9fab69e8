#pragma once
// Finding the program's files in its own directory.
#include <QImage>
#include <QPixmap>
#include <QString>

#include "view/design.h"

namespace nemoka::ui {

// The path of name inside dir, matched without regard to case; "" when there is none.
QString find_file(const QString& dir, const QString& name);

// The picture at path, decoded by the reader its suffix names; null when missing or unreadable.
QImage read_image(const QString& path);

// A picture from dir; at a device pixel ratio above 1 the "@2x" version when there is one.
// A null pixmap when the file is missing or unreadable.
QPixmap load_picture(const QString& dir, const QString& name, qreal device_pixel_ratio);

// Same, for a full path as the rules give it (App_dir + name).
QPixmap load_picture_path(const QString& path, qreal device_pixel_ratio);

// The names of the pictures that come with the program.
inline const QString kCardPicture = QString::fromUtf8(view::kCardPicture);
inline const QString kSpritePicture = QString::fromUtf8(view::kSpritePicture);
inline const QString kLogoPicture = QString::fromUtf8(view::kLogoPicture);
inline const QString kHelpFile = QStringLiteral("NEMOKA134.hlp");

}  // namespace nemoka::ui
