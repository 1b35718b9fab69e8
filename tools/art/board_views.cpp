// Cards laid out as the game lays them out: layer 1 edge to edge from (30, 5), layer 2
// shifted by one and a half cards to the right and downwards, each kanji printed at (10, 5)
// of its card in a 36-point bold gothic face (48 pixels at 96 dots per inch).
#include "art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace art {
namespace {

struct Card {
    int layer, row, column;
    QString kanji;
};

QPointF card_place(const Card& c) {
    return {60.0 * c.column + 90.0 * (c.layer - 1) - 30.0, 60.0 * (c.row - 1) + 90.0 * (c.layer - 1) + 5.0};
}

void draw_cards(QPainter& p, const std::vector<Card>& cards, int scale, QPointF origin) {
    const QImage face = card_face(scale);
    QFont font("IPAGothic");
    font.setPixelSize(48);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    for (const Card& c : cards) {
        const QPointF at = card_place(c) - origin;
        p.drawImage(QRectF(at, QSizeF(60, 60)), face);
        p.setPen(Qt::black);
        p.drawText(at + QPointF(10, 5 + metrics.ascent()), c.kanji);
    }
}

} // namespace

QImage board_preview(int scale) {
    std::vector<Card> cards;
    const QString lower = QStringLiteral("一期一会温故知新臥薪嘗胆初志貫徹");
    int k = 0;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            cards.push_back({1, r, c, lower.mid(k++, 1)});
    cards.push_back({2, 1, 1, QStringLiteral("虎")});
    cards.push_back({2, 1, 2, QStringLiteral("視")});

    QImage image(300 * scale, 250 * scale, QImage::Format_RGB32);
    image.fill(board_green);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw_cards(p, cards, scale, QPointF(10, -10));
    return image;
}

QImage help_layers(int scale) {
    // Four by four cards below, one card above: it lies over the four cards around the
    // centre, which cannot be taken until it is gone.
    std::vector<Card> cards;
    const QString lower = QStringLiteral("順風満帆百戦錬磨油断大敵臨機応変");
    int k = 0;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            cards.push_back({1, r, c, lower.mid(k++, 1)});
    cards.push_back({2, 1, 1, QStringLiteral("一")});

    const QPointF origin(22, -3);
    QImage image(256 * scale, 256 * scale, QImage::Format_RGB32);
    image.fill(board_green);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw_cards(p, {cards.begin(), cards.end() - 1}, scale, origin);

    // Shade the four covered cards and mark each with a small red cross.
    for (const Card& c : cards) {
        const bool covered = c.layer == 1 && (c.row == 2 || c.row == 3) && (c.column == 2 || c.column == 3);
        if (!covered)
            continue;
        const QPointF at = card_place(c) - origin;
        p.fillRect(QRectF(at, QSizeF(60, 60)), QColor(70, 40, 40, 70));
        // The mark sits in the corner that the upper card leaves in view.
        const QPointF mark = at + QPointF(c.column == 2 ? 9 : 51, c.row == 2 ? 9 : 51);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 30));
        p.drawEllipse(mark, 7, 7);
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(mark + QPointF(-3, -3), mark + QPointF(3, 3));
        p.drawLine(mark + QPointF(-3, 3), mark + QPointF(3, -3));
    }

    // The upper card, with a soft shadow on the cards below and a gold rim.
    const Card top = cards.back();
    const QPointF at = card_place(top) - origin;
    for (int i = 4; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 18));
        p.drawRoundedRect(QRectF(at + QPointF(i, i), QSizeF(60, 60)), 6, 6);
    }
    draw_cards(p, {top}, scale, origin);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 200, 0), 2.5));
    p.drawRoundedRect(QRectF(at + QPointF(-1, -1), QSizeF(62, 62)), 6, 6);
    return image;
}

} // namespace art
