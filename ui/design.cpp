#include "ui/design.h"

#include <QGuiApplication>

namespace nemoka::ui {

namespace {

// The IPA faces carry no hinting of their own, so FreeType would hint them with its
// auto-hinter, which first measures about a hundred reference glyphs spread over each 6 MB
// face: 2 MB of font file kept in memory for strokes that look the same unhinted.
constexpr QFont::HintingPreference kHinting = QFont::PreferNoHinting;

}  // namespace

QColor colour_or(int model_colour, const QColor& designed) {
  return model_colour < 0 ? designed : console_colour(model_colour);
}

QString face_family(Face face) {
  const std::string_view name = view::face_name(face);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void install_fonts() {
  QFont::insertSubstitution(face_family(kGothic), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(face_family(kPGothic), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(face_family(kPMincho), QStringLiteral("IPAPMincho"));
  // Menus, message boxes and the name box: the proportional gothic of the design's labels, so
  // their kana and kanji match the window's (the platform's sans has none of its own).
  QFont font = QGuiApplication::font();
  font.setFamily(face_family(kPGothic));
  font.setHintingPreference(kHinting);
  QGuiApplication::setFont(font);
}

QFont make_font(const FontSpec& design, double model_points, bool bold) {
  QFont font(face_family(design.face));
  font.setPointSizeF(model_points > 0 ? model_points : design.points);
  font.setBold(design.bold || bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setHintingPreference(kHinting);
  return font;
}

}  // namespace nemoka::ui
