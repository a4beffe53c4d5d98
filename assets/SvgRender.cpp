// Build-time tool: renders an SVG picture to PNG, at its own size or at a square size, for a
// device pixel ratio. The application's icons and the windows' pre-rendered pictures are made
// with it, so the build needs no separate image converter.
//
// The PNG is written with libpng rather than QImageWriter, which cannot choose the row filter:
// unfiltered rows read back in two thirds of the time of filtered ones and, for these
// flat-coloured pictures, compress as well.
//
//   mensolin_svg_render PICTURE.svg OUTPUT.png RATIO [SIZE]
//   mensolin_svg_render PICTURE.svg OUTPUT.argb RATIO [SIZE]
//
// The image is RATIO times the picture's own size (or SIZE x SIZE), drawn exactly as ClickableImage
// draws it on screen: antialiased, on a transparent ground. An OUTPUT ending in .argb gets the
// pixels the windows show, ready to draw: that PNG read back into premultiplied 32-bit ARGB, in
// the layout of ClickableImage's reader (the magic "MPIX", the width and the height as 32-bit
// numbers of this machine, then the rows). The windows copy them at start-up where a PNG would have
// to be inflated and converted.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

#include <png.h>

namespace {

void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void flushNothing(png_structp) {}

// The image as an 8-bit RGBA PNG with unfiltered rows; empty when libpng fails.
QByteArray encodePng(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(png, &bytes, appendTo, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The PNG's pixels as a screen gets them, in the .argb layout; empty when the PNG cannot be read.
QByteArray rawPixels(QByteArray png)
{
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QByteArray();
    const quint32 header[3] = {0x5849504d /* "MPIX" read as a little-endian number */,
                               quint32(image.width()), quint32(image.height())};
    QByteArray bytes(reinterpret_cast<const char *>(header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                     qsizetype(image.width()) * 4);
    return bytes;
}

} // namespace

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
    const QString output = QString::fromLocal8Bit(argv[2]);
    QByteArray bytes = encodePng(image);
    if (output.endsWith(QLatin1String(".argb")) && !bytes.isEmpty())
        bytes = rawPixels(bytes);
    QSaveFile file(output);
    const bool written = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
