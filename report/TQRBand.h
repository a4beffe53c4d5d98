#pragma once
// TQRBand: a band of a printed page. It fills its box with its colour, then has its items
// (its direct ReportItem children) draw themselves in their order, later ones over earlier.

#include "report/ReportItem.h"

#include <QColor>
#include <QList>

class TQRBand : public ReportItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit TQRBand(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // The items in drawing order.
    QList<ReportItem *> items() const;

    void print(QPainter &painter, const PrintSnapshot &snapshot) const override;

private:
    QColor m_color = Qt::white;
};
