// The examination date as its mask holds it, in locales that write other digits, and when the
// next day starts, across the changes of clocks.

#include "core/CalendarDay.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>
#include <QTimeZone>

// Checks two static functions of CalendarDay, each through a table of rows. The first table makes
// a locale the process default, turns a date into mask text and compares it with day, month and
// year written in plain 0 to 9 digits. The second gives a moment in a named zone and the
// milliseconds left until the following date begins there. Both tests build their inputs from the
// row, so the rows can run in any order.
class TestCalendarDay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each data row. inMask() changes the default locale of the whole
    // process, so without the reset a row's locale would carry over into the next tests.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void inMask_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("fr_FR") << "fr_FR" << QDate(2026, 12, 21) << QChar(u'/') << "21/12/2026";
        QTest::newRow("de_DE, a dot, one-digit day and month")
            << "de_DE" << QDate(2027, 1, 2) << QChar(u'.') << "02.01.2027";
        QTest::newRow("ar_EG, Arabic-Indic digits")
            << "ar_EG" << QDate(2026, 12, 21) << QChar(u'/') << "21/12/2026";
        // The locale's own order and digits must not show: 9 March stays day first, as 09/03/2026.
        QTest::newRow("fa_IR, Persian digits, year first")
            << "fa_IR" << QDate(2026, 3, 9) << QChar(u'/') << "09/03/2026";
        QTest::newRow("bn_BD, Bengali digits")
            << "bn_BD" << QDate(2026, 10, 31) << QChar(u'/') << "31/10/2026";
        QTest::newRow("my_MM, Myanmar digits and a dash")
            << "my_MM" << QDate(2026, 5, 1) << QChar(u'-') << "01-05-2026";
        // A letter would be a field of a date format if it were not quoted.
        QTest::newRow("a separator that is a format letter")
            << "fr_FR" << QDate(2026, 12, 21) << QChar(u'd') << "21d12d2026";
        QTest::newRow("a year below 1000 keeps four digits")
            << "fr_FR" << QDate(987, 6, 5) << QChar(u'/') << "05/06/0987";
    }
    void inMask()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        // inMask() is given no locale, so the default is the only way a locale could reach it.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(CalendarDay::inMask(date, separator), text);
    }

    void msecsToNextDay_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("msecs");
        const QTimeZone paris("Europe/Paris");
        const QTimeZone santiago("America/Santiago");
        QTest::newRow("half a second before midnight")
            << "Europe/Paris" << QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59, 500), paris)
            << qint64(500);
        QTest::newRow("at midnight: a whole day")
            << "Europe/Paris" << QDateTime(QDate(2026, 12, 21), QTime(0, 0), paris)
            << qint64(86400000);
        // The day loses the hour between 02:00 and 03:00, leaving 23 * 3600000 = 82800000 ms; a
        // fixed 86400000 would overshoot.
        QTest::newRow("a day of 23 hours when the clocks go forward")
            << "Europe/Paris" << QDateTime(QDate(2026, 3, 29), QTime(0, 0), paris)
            << qint64(23 * 3600000);
        QTest::newRow("a day of 25 hours when the clocks go back")
            << "Europe/Paris" << QDateTime(QDate(2026, 10, 25), QTime(0, 0), paris)
            << qint64(25 * 3600000);
        // In Chile the clocks go forward at midnight: that day starts at 01:00.
        QTest::newRow("a skipped midnight")
            << "America/Santiago" << QDateTime(QDate(2026, 9, 5), QTime(23, 0), santiago)
            << qint64(3600000);
        QTest::newRow("the last millisecond of the year")
            << "Europe/Paris" << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999), paris)
            << qint64(1);
    }
    void msecsToNextDay()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, now);
        QFETCH(qint64, msecs);
        // This comes before the check of now, which was built from the same zone and can't be
        // relied on when the system lacks its data.
        if (!QTimeZone(zone.toLatin1()).isValid())
            QSKIP("the system has no time zone data for this zone");
        QVERIFY(now.isValid());
        QCOMPARE(CalendarDay::msecsToNextDay(now), msecs);
        // A timer that fires that much later finds the next day.
        QCOMPARE(now.addMSecs(msecs).date(), now.date().addDays(1));
    }
};

MENSOLIN_CORE_TEST_MAIN(TestCalendarDay)
#include "tst_calendarday.moc"
