#pragma once
// The examination date as a "99/99/0000" mask holds it, and when the calendar next turns to a
// new day. The mask takes the digits 0-9 only, so the date is written with them whatever digits
// the user's locale writes numbers with; and a program left running overnight must show the new
// day, so the window asks when the day next changes on its own clock.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

struct CalendarDay {
    // The local date and time now; the window is handed another clock by tests.
    using Clock = std::function<QDateTime()>;

    // Two-digit day and month and a four-digit year, in that order, with `separator` between
    // them and the digits 0-9.
    static QString inMask(const QDate &date, QChar separator);

    // How long from `now` until the local calendar shows the next day (at least 1 ms), so that
    // a timer started now fires just after midnight; a day that starts late because of a change
    // of clocks counts from its real start.
    static qint64 msecsToNextDay(const QDateTime &now);
};
