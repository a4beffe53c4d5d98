#pragma once
// ReportItem: one item of a printed page (text, picture, chart, band), placed by its box in
// millimetres from the paper's top-left corner. Items are widgets only so that the page can be
// a form description; they are never shown and draw themselves only through print(), from the
// snapshot of what is printed.

#include "core/PrintSnapshot.h"

#include <QRectF>
#include <QWidget>

class QPainter;

class ReportItem : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRectF box READ box WRITE setBox)
public:
    explicit ReportItem(QWidget *parent = nullptr);

    // Millimetres from the paper's top-left corner.
    QRectF box() const { return m_box; }
    void setBox(const QRectF &box) { m_box = box; }

    // Draws the item on a painter whose unit is one millimetre from the paper's corner.
    virtual void print(QPainter &painter, const PrintSnapshot &snapshot) const = 0;

    // The page's unit for text: fonts get whole pixel sizes, so text is laid out in hundredths
    // of a millimetre to keep 12 pt within 0.1 % of its size.
    static constexpr double kTextUnitsPerMm = 100.0;
    // One design pixel at 96 dots per inch, in millimetres.
    static constexpr double kMmPerPixel = 25.4 / 96.0;

private:
    QRectF m_box;
};
