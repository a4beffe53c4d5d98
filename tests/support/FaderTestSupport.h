#pragma once
// What the fading-strip tests share: a clock they move by hand, and readable states.

#include "kit/TTextFader.h"

#include <QTest>

// A clock that stands still until the test moves it.
struct FakeClock {
    qint64 now = 0;
    TTextFader::Clock clock()
    {
        return [this] { return now; };
    }
};

inline char *toString(const TTextFader::State &s)
{
    return QTest::toString(QStringLiteral("old %1, new %2, %3 %%4")
                               .arg(s.oldLine)
                               .arg(s.newLine)
                               .arg(s.percent)
                               .arg(s.holding ? QStringLiteral(", holding") : QString()));
}
