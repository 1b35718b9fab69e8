#include "ui/design.h"

#include <array>
#include <cmath>

#include <QGuiApplication>

namespace nemoka::ui {

namespace {

// The IPA faces carry no hinting of their own, so FreeType would hint them with its
// auto-hinter, which first measures about a hundred reference glyphs spread over each 6 MB
// face: 2 MB of font file kept in memory for strokes that look the same unhinted.
constexpr QFont::HintingPreference kHinting = QFont::PreferNoHinting;

}  // namespace

QColor console_colour(int n) {
  static const std::array<QColor, 16> palette = {
      QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),   QColor(0, 128, 128),
      QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0), QColor(192, 192, 192),
      QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),   QColor(0, 255, 255),
      QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0), QColor(255, 255, 255)};
  return palette[static_cast<std::size_t>(n & 15)];
}

QColor colour_or(int model_colour, const QColor& designed) {
  return model_colour < 0 ? designed : console_colour(model_colour);
}

void install_fonts() {
  QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
  // Menus, message boxes and the name box: the proportional gothic of the design's labels, so
  // their kana and kanji match the window's (the platform's sans has none of its own).
  QFont font = QGuiApplication::font();
  font.setFamily(kPGothic);
  font.setHintingPreference(kHinting);
  QGuiApplication::setFont(font);
}

QFont make_font(const FontSpec& design, double model_points, bool bold) {
  QFont font(design.face);
  font.setPointSizeF(model_points > 0 ? model_points : design.points);
  font.setBold(design.bold || bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setHintingPreference(kHinting);
  return font;
}

int twips_to_px(double twips, int twips_per_px) {
  return static_cast<int>(std::lround(twips / (twips_per_px > 0 ? twips_per_px : 15)));
}

int twips_per_pixel(double logical_dpi) {
  if (logical_dpi <= 0) return 15;
  const double t = std::nearbyint(1440.0 / logical_dpi);  // default rounding: halves to even
  return t < 1 ? 1 : static_cast<int>(t);
}

}  // namespace nemoka::ui
