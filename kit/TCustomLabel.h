#pragma once
// The plain label (CustomLabelBase on QWidget). Right clicks and all other mouse input go on to
// the window beneath.
// Labels may share one line of caption (CaptionRow): a label that `follows` a plain label of its
// window draws its caption as a word of that label's text, in its own font, after the measured
// advance of the words before it; the plain label then leaves that word to it. Each label draws
// only its own words, where the row puts them.

#include "kit/CustomLabelBase.h"

class TCustomLabel : public CustomLabelBase<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight STORED false)
    Q_PROPERTY(bool gdiMetrics READ gdiMetrics WRITE setGdiMetrics)
    Q_PROPERTY(QString follows READ follows WRITE setFollows)
public:
    explicit TCustomLabel(QWidget *parent = nullptr);

    // The object name of the plain label whose caption this one completes; empty for none.
    QString follows() const { return m_follows; }
    void setFollows(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The plain label of this label's caption row, and the labels that follow it, left to
    // right; no followers when the label shares no row.
    const TCustomLabel *rowLeader() const;
    QList<const TCustomLabel *> followersOf(const TCustomLabel *leader) const;

    QString m_follows;
};

// The ordinary label of the form descriptions.
using TLabel = TCustomLabel;
