// Renders an SVG picture to a PNG of the given size, for the views that name PNG pictures.
// usage: qor_svg_to_png <in.svg> <out.png> <width> <height>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

#include "tool_runtime_folder.h"

int main(int argc, char* argv[]) {
    // No window is ever shown; the platform is only needed for the fonts of text in a picture.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = tool_runtime_folder();
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <in.svg> <out.png> <width> <height>\n", argv[0]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG picture\n", argv[1]);
        return 1;
    }
    bool w_ok = false;
    bool h_ok = false;
    const int width = QString::fromLatin1(argv[3]).toInt(&w_ok);
    const int height = QString::fromLatin1(argv[4]).toInt(&h_ok);
    if (!w_ok || !h_ok || width <= 0 || height <= 0) {
        std::fprintf(stderr, "width and height must be positive numbers\n");
        return 2;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    // Written beside the target and renamed, so a failed run never leaves a partial picture.
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString part = out + QStringLiteral(".part");
    if (!image.save(part, "PNG") || (QFile::exists(out) && !QFile::remove(out)) || !QFile::rename(part, out)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
