#pragma once
// The design table (view/design.h) in Qt's terms: colours, faces, and the fonts made from them.
#include <QColor>
#include <QFont>
#include <QString>

#include "view/design.h"

namespace nemoka::ui {

using view::Face;
using view::FontSpec;
using view::twips_per_pixel;
using view::twips_to_px;

inline constexpr Face kGothic = Face::Gothic;
inline constexpr Face kPGothic = Face::PGothic;
inline constexpr Face kPMincho = Face::PMincho;

inline QColor qcolour(view::Rgb c) { return QColor(c.r, c.g, c.b); }

// Colour n (0..15) of the 16-colour console palette.
inline QColor console_colour(int n) { return qcolour(view::console_colour(n)); }

// A palette colour when the model set one, else the design's.
QColor colour_or(int model_colour, const QColor& designed);

inline const QColor kLightGrey = qcolour(view::kLightGrey);
inline const QColor kButtonGrey = qcolour(view::kButtonGrey);
inline const QColor kBoardGreen = qcolour(view::kBoardGreen);
inline const QColor kLightYellow = qcolour(view::kLightYellow);
inline const QColor kPaleYellow = qcolour(view::kPaleYellow);
inline const QColor kYellow = qcolour(view::kYellow);
inline const QColor kLightCyan = qcolour(view::kLightCyan);
inline const QColor kDarkBlue = qcolour(view::kDarkBlue);
inline const QColor kBlue = qcolour(view::kBlue);
inline const QColor kRed = qcolour(view::kRed);
inline const QColor kLightOrange = qcolour(view::kLightOrange);
inline const QColor kTableGreen = qcolour(view::kTableGreen);
inline const QColor kOlive = qcolour(view::kOlive);

// The design's name of a face; start-up maps each onto an installed font.
QString face_family(Face face);

// Maps the design's faces onto the IPA fonts, gives menus and dialogs the design's
// proportional gothic, and sets how text is hinted. Must run before any widget exists.
void install_fonts();

// The design's font at a size the model chose (0 keeps the designed size).
QFont make_font(const FontSpec& design, double model_points = 0, bool bold = false);

}  // namespace nemoka::ui
