#pragma once
// The look the windows were designed with: colours, faces, sizes, and unit conversions.
#include <QColor>
#include <QFont>
#include <QString>

namespace nemoka::ui {

// Colour n (0..15) of the 16-colour console palette.
QColor console_colour(int n);

// A palette colour when the model set one, else the design's.
QColor colour_or(int model_colour, const QColor& designed);

inline const QColor kLightGrey{224, 224, 224};
inline const QColor kButtonGrey{192, 192, 192};
inline const QColor kBoardGreen{0, 192, 0};
inline const QColor kLightYellow{255, 255, 128};
inline const QColor kPaleYellow{255, 255, 192};
inline const QColor kYellow{255, 255, 0};
inline const QColor kLightCyan{192, 255, 255};
inline const QColor kDarkBlue{0, 0, 192};
inline const QColor kBlue{0, 0, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kLightOrange{255, 192, 128};
inline const QColor kTableGreen{192, 255, 192};
inline const QColor kOlive{192, 192, 0};

// The design's faces; start-up maps them onto installed fonts.
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");

// Maps the design's faces onto the IPA fonts, gives menus and dialogs the design's
// proportional gothic, and sets how text is hinted. Must run before any widget exists.
void install_fonts();

struct FontSpec {
  QString face;
  double points = 9;
  bool bold = false;
};

// The design's font at a size the model chose (0 keeps the designed size).
QFont make_font(const FontSpec& design, double model_points = 0, bool bold = false);

// Twips to whole pixels at a screen's twips per pixel.
int twips_to_px(double twips, int twips_per_px);

// round(1440 / dpi), halves to the even neighbour, never below 1.
int twips_per_pixel(double logical_dpi);

}  // namespace nemoka::ui
