// The window icon: an ivory card bearing 熟 on a second card that lies askew behind it.
// Small sizes keep a single card and a heavier kanji so the mark stays legible.
#include "art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <stdexcept>

namespace art {
namespace {

// A tile of width w at the origin: its side shows along the bottom and right.
void draw_tile(QPainter& p, double w) {
    const double r = w * 0.11, t = w * 0.07; // corner radius, visible thickness
    QLinearGradient side(0, 0, w, w);
    side.setColorAt(0.0, QColor(214, 194, 150));
    side.setColorAt(1.0, QColor(160, 132, 86));
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    p.drawRoundedRect(QRectF(0, 0, w, w), r, r);
    QLinearGradient warm(0, 0, w, w);
    warm.setColorAt(0.0, QColor(255, 254, 248));
    warm.setColorAt(1.0, QColor(243, 232, 206));
    p.setBrush(warm);
    p.drawRoundedRect(QRectF(0, 0, w - t, w - t), r * 0.9, r * 0.9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(92, 76, 50), std::max(1.0, w / 40.0)));
    p.drawRoundedRect(QRectF(0, 0, w, w).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

void draw_kanji(QPainter& p, QRectF face, double pixel_size, QColor colour) {
    QFont font(pixel_size < 20 ? "IPAGothic" : "IPAMincho");
    font.setPixelSize(int(pixel_size));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    // Bold by outline too: the mincho face has a single weight.
    QPainterPath glyph;
    const QFontMetricsF m(font);
    const QString text = QStringLiteral("熟");
    const QRectF ink = m.tightBoundingRect(text);
    const QPointF at = face.center() - ink.center();
    glyph.addText(at, font, text);
    p.setBrush(colour);
    p.setPen(QPen(colour, pixel_size / 40.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(glyph);
}

// The icon at size pixels onto any paint device: a picture or a vector drawing.
void paint_icon(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = size;

    if (size < 48) {
        const double w = s - 1;
        draw_tile(p, w);
        draw_kanji(p, QRectF(0, 0, w * 0.93, w * 0.93), w * 0.80, QColor(20, 20, 20));
        return;
    }

    // The card behind, green backed so it reads as the board peeking out.
    p.save();
    p.translate(s * 0.30, s * 0.02);
    p.rotate(12);
    draw_tile(p, s * 0.70);
    p.restore();

    // A soft shadow, then the card in front.
    const double w = s * 0.80;
    p.save();
    p.translate(s * 0.04, s * 0.17);
    for (int i = 1; i <= 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(QRectF(s * 0.008 * i, s * 0.012 * i, w, w), w * 0.11, w * 0.11);
    }
    draw_tile(p, w);
    draw_kanji(p, QRectF(0, 0, w * 0.86, w * 0.86), w * 0.66, QColor(25, 20, 15));
    // A small red seal in the corner of the face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRoundedRect(QRectF(w * 0.76, w * 0.76, w * 0.11, w * 0.11), w * 0.02, w * 0.02);
    p.restore();
}

} // namespace

QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint_icon(p, size);
    return image;
}

void icon_svg(const QString& path) {
    // The large drawing; its kanji is written out as a path, so no font is needed to show it.
    const int size = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QStringLiteral("Nemoka III"));
    svg.setDescription(QStringLiteral("A kanji card lying on a second card"));
    QPainter p(&svg);
    paint_icon(p, size);
    if (!p.end()) throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace art
