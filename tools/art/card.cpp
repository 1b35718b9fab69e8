// The blank card face: a thick ivory tile seen from above. Its darker lower and right edges
// give each card a visible thickness, so that a card of the upper layer, lying half a card
// over four cards of the lower one, stands out from them.
#include "art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace art {

QImage card_face(int scale) {
    QImage image(60 * scale, 60 * scale, QImage::Format_RGB32);
    image.fill(board_green);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    // The tile's body: its visible side shows along the bottom and the right.
    const QRectF body(0.5, 0.5, 59.0, 59.0);
    QLinearGradient side(0, 0, 60, 60);
    side.setColorAt(0.0, QColor(214, 192, 146));
    side.setColorAt(1.0, QColor(150, 122, 76));
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    p.drawRoundedRect(body, 5.0, 5.0);

    // The face, warm white, a touch warmer towards the lower right.
    const QRectF face(0.5, 0.5, 55.5, 55.5);
    QLinearGradient warm(0, 0, 57, 57);
    warm.setColorAt(0.0, QColor(255, 254, 248));
    warm.setColorAt(0.6, QColor(252, 247, 234));
    warm.setColorAt(1.0, QColor(244, 235, 214));
    p.setBrush(warm);
    p.drawRoundedRect(face, 4.5, 4.5);

    // Where the face meets the side.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(176, 154, 110), 0.8));
    p.drawRoundedRect(face.adjusted(0.2, 0.2, 0, 0), 4.3, 4.3);

    // A soft highlight just inside the upper and left edges of the face.
    QPen light(QColor(255, 255, 255, 230), 1.2);
    light.setCapStyle(Qt::RoundCap);
    p.setPen(light);
    QPainterPath shine;
    shine.moveTo(2.2, 51.0);
    shine.lineTo(2.2, 6.0);
    shine.quadTo(2.2, 2.2, 6.0, 2.2);
    shine.lineTo(51.0, 2.2);
    p.drawPath(shine);

    // A thin dark outline keeps neighbouring cards apart on the board.
    p.setPen(QPen(QColor(78, 62, 36), 1.0));
    p.drawRoundedRect(body, 5.0, 5.0);
    return image;
}

} // namespace art
