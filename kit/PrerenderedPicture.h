#pragma once
// The format the build renders each picture of assets/ into, once per common pixel ratio, and
// that TImage copies to the screen: a 16-byte header (a tag, a byte-order mark, the width and the
// height in pixels) followed by the premultiplied ARGB32 pixels as they lie in memory, row after
// row. rcc compresses it about as well as PNG would, and reading it back is a decompression, with
// no decoding. The build and the program run on one machine, so the pixels keep its byte order;
// data of another order, or anything malformed, reads as no picture.
//
// Header-only: the build-time renderer uses it without linking the toolkit.

#include <QByteArray>
#include <QImage>

#include <cstring>

namespace PrerenderedPicture {

struct Header {
    char tag[4];
    quint32 byteOrder;
    quint32 width;
    quint32 height;
};
static_assert(sizeof(Header) == 16);

inline constexpr char kTag[4] = {'M', 'N', 'P', 'X'};
inline constexpr quint32 kByteOrder = 0x01020304;
// Far larger than any picture of ours, small enough that the pixel count cannot overflow.
inline constexpr quint32 kMaxSide = 16384;

inline QByteArray encode(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Header header{};
    std::memcpy(header.tag, kTag, sizeof kTag);
    header.byteOrder = kByteOrder;
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                     qsizetype(image.width()) * 4);
    return bytes;
}

// The picture, sharing `bytes` without a copy; a null image when `bytes` is not a picture of
// this format and this machine's byte order.
inline QImage decode(QByteArray bytes)
{
    Header header{};
    if (bytes.size() < qsizetype(sizeof header))
        return QImage();
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (std::memcmp(header.tag, kTag, sizeof kTag) != 0 || header.byteOrder != kByteOrder ||
        header.width == 0 || header.height == 0 || header.width > kMaxSide ||
        header.height > kMaxSide ||
        bytes.size() != qsizetype(sizeof header) + qsizetype(header.width) * header.height * 4)
        return QImage();
    // 32-bit pixels must lie on 4-byte boundaries; raw resource data need not.
    if (reinterpret_cast<quintptr>(bytes.constData()) % 4 != 0)
        bytes = QByteArray(bytes.constData(), bytes.size());
    auto *holder = new QByteArray(std::move(bytes));
    return QImage(
        reinterpret_cast<const uchar *>(holder->constData()) + sizeof header, int(header.width),
        int(header.height), qsizetype(header.width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void *data) { delete static_cast<QByteArray *>(data); }, holder);
}

} // namespace PrerenderedPicture
