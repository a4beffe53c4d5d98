// Build-time tool: renders an SVG picture to PNG, at its own size or at a square size, for a
// device pixel ratio. The application's icons and the windows' pre-rendered pictures are made
// with it, so the build needs no separate image converter.
//
//   mensolin_svg_render PICTURE.svg OUTPUT.png RATIO [SIZE]
//
// The image is RATIO times the picture's own size (or SIZE x SIZE), drawn exactly as TImage
// draws it on screen: antialiased, on a transparent ground.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s PICTURE.svg OUTPUT.png RATIO [SIZE]\n", argv[0]);
        return 2;
    }
    // Pictures with text need the font database, hence an application; no display is needed.
    int appArgc = 3;
    char platformOption[] = "-platform", platform[] = "offscreen";
    char *appArgv[] = {argv[0], platformOption, platform, nullptr};
    QGuiApplication application(appArgc, appArgv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG picture\n", argv[1]);
        return 1;
    }
    const double ratio = std::atof(argv[3]);
    const QSize size =
        argc == 5 ? QSize(std::atoi(argv[4]), std::atoi(argv[4])) : renderer.defaultSize();
    if (ratio <= 0 || size.isEmpty()) {
        std::fprintf(stderr, "%s: no picture of ratio %s and size %dx%d\n", argv[1], argv[3],
                     size.width(), size.height());
        return 2;
    }
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    const bool written = image.save(QString::fromLocal8Bit(argv[2]), "PNG");
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
