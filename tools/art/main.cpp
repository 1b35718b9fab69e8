// Writes every picture of the game into the data folder.
// Usage: nemoka_art <folder of the SVG drawings> <data folder> [--preview <file>]
#include "art.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <functional>

namespace {

void save(const QImage& image, const QString& path) {
    const bool jpeg = path.endsWith(".jpg");
    // JPEG has no alpha: flatten onto white in case a drawing left anything transparent.
    const QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!out.save(path, nullptr, jpeg ? 95 : -1))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s %dx%d\n", qPrintable(QDir(path).dirName()), out.width(), out.height());
}

// A picture and its twice-as-large twin, "<name>.<ext>" and "<name>@2x.<ext>".
void save_both(const QString& folder, const QString& name, const QString& ext,
               const std::function<QImage(int)>& draw) {
    save(draw(1), folder + "/" + name + "." + ext);
    save(draw(2), folder + "/" + name + "@2x." + ext);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts need a GUI application, even off screen
    const QStringList args = app.arguments();
    if (args.size() != 3 && !(args.size() == 5 && args[3] == "--preview")) {
        std::fprintf(stderr, "usage: nemoka_art <svg folder> <data folder> [--preview <file>]\n");
        return 2;
    }
    const QString svg = args[1];
    const QString data = args[2];
    try {
        if (args.size() == 5) {
            save(art::board_preview(2), args[4]);
            return 0;
        }
        save_both(data, QStringLiteral("白カード"), "jpg", [](int s) { return art::card_face(s); });
        save_both(data, "cut11", "jpg", [&](int s) { return art::girl(svg, true, s); });
        save_both(data, "cut22", "jpg", [&](int s) { return art::girl(svg, false, s); });
        save_both(data, "logo", "jpg", [&](int s) { return art::logo(svg, s); });
        save_both(data, "balloons", "png", [&](int s) { return art::balloons(svg, s); });
        save_both(data, "help_layers", "png", [](int s) { return art::help_layers(s); });
        save(art::icon(256), data + "/icon.png");
        art::icon_svg(data + "/icon.svg");
        for (int size : {16, 32, 48, 64, 128})
            save(art::icon(size), data + QString("/icon-%1.png").arg(size));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nemoka_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
