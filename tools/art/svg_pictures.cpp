// The pictures drawn as SVG files in tools/art/svg.
#include "art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace art {

QImage balloons(const QString& svg_dir, int scale) {
    return render_svg(svg_dir + "/balloons.svg", QSize(94, 122) * scale, Qt::transparent);
}

QImage girl(const QString& svg_dir, bool delighted, int scale) {
    // The drawing holds both moods in groups named after them; those of the other mood are
    // switched off.
    const QString hidden = delighted ? "kind" : "delighted";
    return render_svg(svg_dir + "/girl.svg", QSize(115, 169) * scale, Qt::white,
                      {{"<g id=\"" + hidden, "<g display=\"none\" id=\"" + hidden}});
}

namespace {

// Text as an outline, so that it can be stroked for weight: the mincho faces have one weight.
QPainterPath lettering(const QString& text, const QString& family, double pixel_size, QPointF centre) {
    QFont font(family);
    font.setPixelSize(int(pixel_size));
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.translated(centre - path.boundingRect().center());
}

} // namespace

QImage logo(const QString& svg_dir, int scale) {
    QImage image = render_svg(svg_dir + "/logo.svg", QSize(238, 194) * scale, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale / 2.0, scale / 2.0); // the drawing's grid is twice the plain size

    // 虎視眈眈, one kanji under the other, in black ink.
    const QColor ink(28, 23, 19);
    const QString idiom = QStringLiteral("虎視眈眈");
    for (int i = 0; i < 4; ++i) {
        const QPainterPath glyph = lettering(idiom.mid(i, 1), "IPAMincho", 60, QPointF(430, 52 + 66 * i));
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ink);
        p.drawPath(glyph);
    }

    // The title: red letters with a cream rim and a dark edge.
    const QPainterPath title = lettering(QStringLiteral("ネモカⅢ"), "IPAPMincho", 70, QPointF(206, 352));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(58, 12, 8), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);
    p.setPen(QPen(QColor(255, 241, 216), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);
    p.setPen(QPen(QColor(200, 40, 46), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(200, 40, 46));
    p.drawPath(title);
    return image;
}

} // namespace art
