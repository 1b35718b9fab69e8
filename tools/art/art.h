// The drawings of the game's pictures. Each function draws one picture at a scale of 1 (the
// plain file) or 2 (the "@2x" file for screens with a device pixel ratio of 2).
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

namespace art {

// The board's green, which the card corners and the sprite float on.
inline const QColor board_green{0, 192, 0};

QImage card_face(int scale);                       // 60 x 60, the blank card
QImage balloons(const QString& svg_dir, int scale); // 94 x 122, transparent around the balloons
QImage girl(const QString& svg_dir, bool delighted, int scale); // 115 x 169
QImage logo(const QString& svg_dir, int scale);    // 238 x 194
QImage icon(int size);                             // size x size, transparent corners
void icon_svg(const QString& path);                // the large icon as a vector drawing
QImage help_layers(int scale);                     // the two layers, for the help file

// A board section with cards of both layers and kanji printed the way the game prints them;
// only for looking at the card picture while drawing it.
QImage board_preview(int scale);

// Renders an SVG file into an image of the given size over the given background (transparent
// when it has alpha 0). Each pair of `edits` replaces text in the source before rendering,
// so one drawing can serve several pictures.
QImage render_svg(const QString& path, QSize size, QColor background,
                  const std::vector<std::pair<QString, QString>>& edits = {});

} // namespace art
