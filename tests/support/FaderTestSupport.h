#pragma once
// What the fading-strip tests share: a clock they move by hand, and readable states
// (FaderStateText.h).

#include "kit/TTextFader.h"
#include "tests/support/FaderStateText.h"

#include <QTest>

// A clock that stands still until the test moves it.
struct FakeClock {
    qint64 now = 0;
    TTextFader::Clock clock()
    {
        return [this] { return now; };
    }
};
