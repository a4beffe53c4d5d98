/*
 * Checks a resource's header against its size, then wraps or copies its pixels as an image.
 */
#include "kit/Prerendered.h"

#include <QResource>

#include <cstring>

QImage prerenderedImage(const QString &path)
{
    const QResource copy(path);
    constexpr qint64 kHeader = 3 * sizeof(quint32);
    if (!copy.isValid() || copy.compressionAlgorithm() != QResource::NoCompression ||
        copy.size() < kHeader)
        return QImage();
    quint32 header[3];
    std::memcpy(header, copy.data(), sizeof header);
    const qint64 rowBytes = qint64(header[1]) * 4;
    // The size must match exactly: 2 by 3 pixels take 12 + 8 * 3 = 36 bytes.
    if (header[0] != 0x5849504d || header[1] == 0 || header[2] == 0 ||
        copy.size() != kHeader + rowBytes * header[2])
        return QImage();
    const uchar *pixels = copy.data() + kHeader;
    const int width = int(header[1]), height = int(header[2]);
    QImage image =
        reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0
            ? QImage(pixels, width, height, rowBytes, QImage::Format_ARGB32_Premultiplied)
            : QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // Differing addresses mean the image has its own, still unfilled buffer. constBits() matters:
    // bits() would detach the wrapped read-only pixels into a copy.
    if (image.constBits() != pixels)
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), pixels + y * rowBytes, std::size_t(rowBytes));
    return image;
}
