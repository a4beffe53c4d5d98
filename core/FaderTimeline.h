#pragma once
// The fading strip's cycle as pure functions of time: which lines a frame mixes and in what
// share, when the next frame is due, the per-channel mix of two frames, and where the text block
// lies in the strip. The widget (TTextFader) only reads the clock and paints what these say.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <QtGlobal>

class FaderTimeline {
public:
    struct Timing {
        int lineDelay = 1250; // ms a line stands alone once fully shown
        int fadeDelay = 30;   // ms between two frames of a cross-fade
        int fadeStep = 4;     // per cent of the cross-fade per frame
        int repeatCount = 0;  // passes through the list; 0 for ever
    };

    // Where the cycle stands. A line of -1 is the bare backdrop.
    struct State {
        int oldLine = -1;
        int newLine = -1;
        int percent = 0; // share of the new line in the frame
        bool holding = false;
        friend bool operator==(const State &, const State &) = default;
    };

    // The cycle `elapsed` ms after its first step, for `lineCount` lines.
    static State stateAt(qint64 elapsed, int lineCount, const Timing &timing);
    // The first moment after `elapsed` at which the state changes; -1 when it never does.
    static qint64 nextChangeAt(qint64 elapsed, int lineCount, const Timing &timing);
    // Each channel floor(new * percent / 100) + floor(old * (100 - percent) / 100); both images
    // of one size in Format_RGB888.
    static QImage blend(const QImage &oldImage, const QImage &newImage, int percent);
    // The text block's box in a strip of `box`: the full width, its top at
    // (box height - block height) / 2 rounded toward zero, so a block taller than the strip is
    // cut at both ends, one pixel more at the bottom when the excess is odd.
    static QRect textBlock(const QSize &box, const QFont &font, const QString &text,
                           Qt::Alignment alignment, bool wordWrap);
    // The drawing flags of the text: its horizontal alignment (left when it has none), from the
    // top, wrapped or not.
    static int textFlags(Qt::Alignment alignment, bool wordWrap);
};
