// Writes the page's design stylesheet from the design table (view/design.h): the fixed look
// of every window (sizes, places, colours, faces), so that the page draws the splash at once,
// before the module has loaded, and keeps no copy of the design of its own. Run at build time.
#include <cstdio>
#include <string>

#include "view/compact_layout.h"
#include "view/design.h"
#include "view/looks.h"

namespace {

using namespace nemoka::view;

constexpr TwipScale kScale{15, 15};  // the page's pixels are CSS pixels: 96 per inch

std::string css_colour(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string family(Face face) {
  // The design's name first; the IPA faces it maps to when the shipped fonts are missing.
  const char* fallback = face == Face::Gothic ? "IPAGothic" : face == Face::PMincho ? "IPAPMincho" : "IPAPGothic";
  return "\"" + std::string(face_name(face)) + "\", \"" + fallback + "\", sans-serif";
}

std::string font(const FontSpec& f) {
  char size[32];
  std::snprintf(size, sizeof size, "%gpt", f.points);
  return std::string(f.bold ? "bold " : "") + size + " " + family(f.face);
}

std::string place(const PixelRect& r) {
  char text[128];
  std::snprintf(text, sizeof text, "left: %dpx; top: %dpx; width: %dpx; height: %dpx;", r.left, r.top, r.width, r.height);
  return text;
}

void rule(const std::string& selector, const std::string& body) {
  std::printf("%s { %s }\n", selector.c_str(), body.c_str());
}

std::string px(int n) { return std::to_string(n) + "px"; }

// The compact arrangement, for touch screens on which the designed window would be drawn too
// small. Its places win over those the module's looks set on each control.
void compact_rules(const CompactLayout& layout) {
  const double width = kMainWidth * kCompactBelowScale, height = kMainHeight * kCompactBelowScale;
  char media[256];
  const std::string o(layout.orientation);
  std::snprintf(media, sizeof media,
                "(pointer: coarse) and (orientation: %s) and (max-width: %.2fpx), "
                "(pointer: coarse) and (orientation: %s) and (max-height: %.2fpx)",
                o.c_str(), width - 0.02, o.c_str(), height - 0.02);
  std::printf("@media %s {\n", media);
  // The menu bar's designed 20 pixels above the client area, as in the designed window.
  rule("#stage > #window", "width: " + px(layout.client_width) + "; height: " + px(layout.client_height + 20) + ";");
  // The menus' text never below the smallest readable size, whatever the scale.
  rule("#menubar, .menu", "font-size: calc(" + px(kCompactMinTextPx) + " / var(--scale));");
  // The captions' spacing closed up, so that the bar's entries fit a phone's width.
  rule("#menubar > .entry", "padding: 0; margin-left: 0;");
  rule("#menubar > .entry .gap", "font-size: 10%;");
  rule("#menubar > .entry .gap.edge", "display: none;");
  rule(".option input", "width: 20px; height: 20px;");
  for (const CompactPlace& p : layout.places) {
    std::string body = "left: " + px(p.left) + " !important; top: " + px(p.top) + " !important;";
    if (p.width) body += " width: " + px(p.width) + " !important; height: " + px(p.height) + " !important;";
    if (p.font_px) body += " font-size: " + px(p.font_px) + " !important;";
    rule("#" + std::string(p.id), body);
  }
  std::printf("}\n");
}

}  // namespace

int main() {
  std::printf("/* Made from the design table at build time. */\n");
  rule(":root", "--face-gothic: " + family(Face::Gothic) + "; --face-pgothic: " + family(Face::PGothic) +
                    "; --face-pmincho: " + family(Face::PMincho) + ";");
  rule("body", "font-family: " + family(Face::PGothic) + ";");
  rule("#window", "width: " + std::to_string(kMainWidth) + "px; height: " + std::to_string(kMainHeight) +
                      "px; background: " + css_colour(kMainBackground) + ";");
  rule(".board", "background: " + css_colour(kBoardGreen) + ";");
  rule(".card", "width: " + std::to_string(kCardSize) + "px; height: " + std::to_string(kCardSize) + "px;");
  rule(".board.keyboard .card:focus, .board.keyboard:focus .card.cursor", "box-shadow: 0 0 0 " + std::to_string(kRingDarkWidth) + "px " +
                                          css_colour(kRingDark) + ", 0 0 0 " +
                                          std::to_string(kRingDarkWidth + kRingLightWidth) + "px " +
                                          css_colour(kRingLight) + ";");
  rule(".shape.framed", "border-color: " + css_colour(kShapeBorder) + ";");

  // The splash.
  const SplashDesign& s = kSplash;
  const PixelRect frame = kScale.rect(s.frame);
  rule("#splash", "width: " + std::to_string(twips_to_px(s.outer_width, 15)) + "px; height: " +
                      std::to_string(twips_to_px(s.outer_height, 15)) + "px; background: " +
                      css_colour(s.background) + ";");
  rule(".splash-frame", place(frame) + " background: " + css_colour(s.frame_background) + ";");
  rule(".splash-logo", place(kScale.rect(s.logo)));
  rule(".splash-version", place(kScale.rect(s.version_place)) + " font: " + font(s.version_font) +
                              "; background: " + css_colour(s.frame_background) + ";");

  // The commentary.
  const CommentaryDesign& c = kCommentary;
  rule("#commentary .body", "width: " + std::to_string(c.outer_width) + "px; height: " +
                                std::to_string(c.outer_height - 22) + "px; background: " +
                                css_colour(c.background) + ";");
  rule("#commentary .remark", place(kScale.rect(c.remark)) + " font: " + font(c.remark_font) +
                                  "; background: " + css_colour(c.remark_background) +
                                  "; color: " + css_colour(c.remark_text) + ";");
  rule("#commentary .picture", place(kScale.rect(c.picture)) + " object-fit: contain;");
  rule("#commentary .ok", place(kScale.rect(c.button_place)) + " font: " + font(c.button_font) +
                              "; background: " + css_colour(c.button_colour) + ";");

  // The record table.
  const RecordTableDesign& r = kRecordTable;
  rule("#records .body", "width: " + std::to_string(r.outer_width) + "px; height: " +
                             std::to_string(r.outer_height - 22) + "px; background: " +
                             css_colour(r.background) + ";");
  rule("#records .table", place({twips_to_px(r.table_left, 15), twips_to_px(r.table_top, 15),
                                 r.table_width, r.table_height}) +
                              " background: " + css_colour(r.table_background) + ";");
  rule("#records .ok", place({r.button_left, r.button_top, twips_to_px(r.button_width, 15),
                              twips_to_px(r.button_height, 15)}) +
                           " font: " + font(r.button_font) + "; background: " + css_colour(r.button_colour) + ";");

  // The meaning window.
  const MeaningDesign& m = kMeaning;
  // No designed colour: the window's own, as on the desktop (the page's stylesheet).
  rule("#meaning .body", "width: " + std::to_string(m.outer_width) + "px; height: " +
                             std::to_string(m.outer_height - 22) + "px;");
  rule("#meaning .prompt", place(kScale.rect(m.prompt)) + " font: " + font(m.prompt_font) +
                               "; background: " + css_colour(m.prompt_background) +
                               "; color: " + css_colour(m.prompt_text) + ";");
  rule("#meaning .typed", place(kScale.rect(m.typed)) + " font: " + font(m.typed_font) + ";");
  rule("#meaning .list", place(kScale.rect(m.list)) + " font: " + font(m.list_font) + ";");
  rule("#meaning .meaning", place(kScale.rect(m.meaning)) + " font: " + font(m.meaning_font) + ";");
  rule("#meaning .ok", place(kScale.rect(m.button_place)) + " font: " + font(m.button_font) +
                           "; background: " + css_colour(m.button_colour) + ";");

  for (const CompactLayout* layout : kCompactLayouts) compact_rules(*layout);
  return 0;
}
