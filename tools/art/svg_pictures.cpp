// The pictures drawn as SVG files in tools/art/svg.
#include "art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <random>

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

// A faint, even grain over the whole picture, as of paint on paper. The generator is seeded,
// so the picture comes out the same on every run.
void add_paper_grain(QImage& image) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> grain(-5, 5);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = grain(random);
            const QRgb c = line[x];
            line[x] = qRgba(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                            std::clamp(qBlue(c) + d, 0, 255), qAlpha(c));
        }
    }
}

} // namespace

QImage logo(const QString& svg_dir, int scale) {
    QImage image = render_svg(svg_dir + "/logo.svg", QSize(238, 194) * scale, Qt::white);
    add_paper_grain(image);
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

    // The title: red letters with a cream rim and a dark edge, in the lower right, clear of the
    // version label that the splash window lays over the lower left of the logo.
    const QPainterPath title = lettering(QStringLiteral("ネモカⅢ"), "IPAPMincho", 68, QPointF(330, 356));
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
