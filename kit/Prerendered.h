#pragma once
// The build's pre-rendered pixels (assets/SvgRender.cpp writes them): the magic "MPIX", the
// width and the height as 32-bit numbers, then premultiplied ARGB rows, stored uncompressed in
// a resource so that they are drawn from the resource's own pages, which live as long as the
// program.

#include <QImage>
#include <QString>

// The image of the resource at `path`, in place where its pixels are aligned for 32-bit reads
// (copied otherwise); a null image when there is no such resource or it is not of that layout.
QImage prerenderedImage(const QString &path);
