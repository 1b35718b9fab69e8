/*
 * Loads an SVG file, applies literal text edits to its source, and renders it stretched over a
 * background-filled image of the requested size, throwing std::runtime_error on any failure.
 */
#include "art.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <stdexcept>

namespace art {

QImage render_svg(const QString& path, QSize size, QColor background,
                  const std::vector<std::pair<QString, QString>>& edits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QString source = QString::fromUtf8(file.readAll());
    for (const auto& [from, to] : edits) {
        // An edit whose text is absent throws rather than rendering the drawing unchanged; replace
        // then rewrites every occurrence, not just the first.
        if (!source.contains(from))
            throw std::runtime_error("no '" + from.toStdString() + "' in " + path.toStdString());
        source.replace(from, to);
    }
    QSvgRenderer renderer(source.toUtf8());
    if (!renderer.isValid())
        throw std::runtime_error("not a drawable SVG: " + path.toStdString());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Filled first, so parts the drawing leaves uncovered keep this colour.
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The drawing is scaled to fill the whole image, whatever size the SVG declares.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace art
