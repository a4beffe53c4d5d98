#pragma once
// What a picture holds, counted the one way every test counts it: dark ink, colour, the pixels
// that changed, and where a kind of pixel lies.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

// Pixels of `area` darker than mid-grey.
inline int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Pixels whose channels differ by more than a grey's rounding would make them.
inline int colouredPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qMax(c.red(), qMax(c.green(), c.blue())) -
                     qMin(c.red(), qMin(c.green(), c.blue())) >
                 24;
        }
    return n;
}

// Pixels of two pictures of one size that differ; -1 when their sizes differ.
inline int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The smallest rectangle holding the pixels of `area` where `test(x, y)` holds; null when none.
template <class Test> QRect pixelsWhere(const QRect &area, const Test &test)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}
