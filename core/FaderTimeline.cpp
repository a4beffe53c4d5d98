#include "core/FaderTimeline.h"

#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace {

// One line's turn, from settings made safe to divide by.
struct Turn {
    int step;     // per cent per frame, 1..100
    int frames;   // frames of one cross-fade, the last at 100 %
    int delay;    // ms between frames, at least 1
    qint64 fade;  // ms from the first frame to the last
    qint64 total; // ms of a whole turn, cross-fade and hold
};

Turn turnOf(const FaderTimeline::Timing &t)
{
    Turn r;
    r.step = std::clamp(t.fadeStep, 1, 100);
    r.frames = (100 + r.step - 1) / r.step;
    r.delay = std::max(1, t.fadeDelay);
    r.fade = qint64(r.frames - 1) * r.delay;
    r.total = std::max<qint64>(1, r.fade + std::max(0, t.lineDelay));
    return r;
}

// Line changes in all, or -1 for no end.
qint64 changesOf(int lineCount, const FaderTimeline::Timing &t)
{
    return t.repeatCount > 0 ? qint64(t.repeatCount) * lineCount : -1;
}

} // namespace

FaderTimeline::State FaderTimeline::stateAt(qint64 elapsed, int lineCount, const Timing &timing)
{
    if (elapsed < 0 || lineCount <= 0)
        return {};
    const Turn turn = turnOf(timing);
    qint64 change = elapsed / turn.total;
    qint64 within = elapsed % turn.total;
    const qint64 changes = changesOf(lineCount, timing);
    if (changes >= 0 && change >= changes) {
        // The last line stays once every pass is done.
        change = changes - 1;
        within = turn.total - 1;
    }
    const int frame = int(std::min<qint64>(turn.frames - 1, within / turn.delay));
    State s;
    s.newLine = int(change % lineCount);
    s.oldLine = change == 0 ? -1 : int((change - 1) % lineCount);
    s.percent = std::min(100, (frame + 1) * turn.step);
    s.holding = frame == turn.frames - 1;
    return s;
}

qint64 FaderTimeline::nextChangeAt(qint64 elapsed, int lineCount, const Timing &timing)
{
    if (lineCount <= 0)
        return -1;
    if (elapsed < 0)
        return 0;
    const Turn turn = turnOf(timing);
    const qint64 change = elapsed / turn.total;
    const qint64 within = elapsed % turn.total;
    const qint64 changes = changesOf(lineCount, timing);
    if (changes >= 0 && change >= changes)
        return -1;
    if (within < turn.fade)
        return change * turn.total + (within / turn.delay + 1) * turn.delay;
    if (changes >= 0 && change + 1 >= changes)
        return -1;
    return (change + 1) * turn.total;
}

QImage FaderTimeline::blend(const QImage &oldImage, const QImage &newImage, int percent)
{
    Q_ASSERT(oldImage.format() == QImage::Format_RGB888 &&
             newImage.format() == QImage::Format_RGB888);
    Q_ASSERT(oldImage.size() == newImage.size());
    percent = std::clamp(percent, 0, 100);
    QImage out(newImage.size(), QImage::Format_RGB888);
    out.setDevicePixelRatio(newImage.devicePixelRatio());
    const int bytes = newImage.width() * 3;
    for (int y = 0; y < out.height(); ++y) {
        const uchar *o = oldImage.constScanLine(y);
        const uchar *n = newImage.constScanLine(y);
        uchar *d = out.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            d[i] = uchar(n[i] * percent / 100 + o[i] * (100 - percent) / 100);
    }
    return out;
}

int FaderTimeline::textFlags(Qt::Alignment alignment, bool wordWrap)
{
    Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    if (!h)
        h = Qt::AlignLeft;
    return int(h | Qt::AlignTop) | (wordWrap ? Qt::TextWordWrap : 0);
}

QRect FaderTimeline::textBlock(const QSize &box, const QFont &font, const QString &text,
                               Qt::Alignment alignment, bool wordWrap)
{
    const QFontMetrics fm(font);
    const int height =
        fm.boundingRect(QRect(0, 0, box.width(), INT_MAX / 4), textFlags(alignment, wordWrap), text)
            .height();
    // Integer division rounds toward zero, as the block's placement requires.
    return QRect(0, (box.height() - height) / 2, box.width(), height);
}
