#include "core/CalendarDay.h"

#include <QLocale>
#include <QTimeZone>

QString CalendarDay::inMask(const QDate &date, QChar separator)
{
    // The C locale writes the digits 0-9; the separator is quoted so that no separator a
    // locale may use is read as a field of the format.
    const QString sep = QLatin1Char('\'') + separator + QLatin1Char('\'');
    return QLocale::c().toString(date, QStringLiteral("dd") + sep + QStringLiteral("MM") + sep +
                                           QStringLiteral("yyyy"));
}

qint64 CalendarDay::msecsToNextDay(const QDateTime &now)
{
    // startOfDay() knows the zones where midnight is skipped when the clocks go forward.
    const QDateTime next = now.date().addDays(1).startOfDay(now.timeZone());
    return qMax<qint64>(1, now.msecsTo(next));
}
