#pragma once
// A fading strip's state as a failed comparison prints it.

#include "core/FaderTimeline.h"

#include <QString>
#include <QTest>

inline char *toString(const FaderTimeline::State &s)
{
    return QTest::toString(QStringLiteral("old %1, new %2, %3 %%4")
                               .arg(s.oldLine)
                               .arg(s.newLine)
                               .arg(s.percent)
                               .arg(s.holding ? QStringLiteral(", holding") : QString()));
}
