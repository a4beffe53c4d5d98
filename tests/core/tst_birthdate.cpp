// A date of birth as its field holds it: a day that exists, a month of the year, not after the
// examination; day and month may stay empty, as the mask allows.

#include "core/BirthDate.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

// Feeds birth dates, written as the masked field holds them, to birthDateFault together with a
// fixed examination date, and compares the message and cursor position it returns. Each row of
// faults_data is one call in faults(); an empty message with position -1 means the date is
// accepted.
class TestBirthDate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faults_data()
    {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        const QString bad = QString::fromUtf8("Date de naissance incorrecte : ");
        // Positions count characters in dd/mm/yyyy: 0 is the day, 3 the month and 6 the year.
        const auto row = [](const char *tag, const char *text, const QString &message,
                            int position) {
            QTest::newRow(tag) << QString::fromUtf8(text) << message << position;
        };
        row("a day of the calendar", "17/08/1972", "", -1);
        row("29 February of a leap year", "29/02/2024", "", -1);
        row("the examination day itself", "21/12/2026", "", -1);
        row("day and month left empty", "  /  /1972", "", -1);
        row("one-digit day and month", "1 /8 /1972", "", -1);
        // Without a day, December 2026 passes although part of it lies after the 21st.
        row("a month of the examination's year, no day", "  /12/2026", "", -1);
        // 2030 is also after the examination, yet the impossible day is what gets reported.
        row("31 February", "31/02/2030", bad + QString::fromUtf8("février 2030 n'a que 28 jours"),
            0);
        row("29 February of a common year", "29/02/2023",
            bad + QString::fromUtf8("février 2023 n'a que 28 jours"), 0);
        row("31 April", "31/04/1990", bad + QString::fromUtf8("avril 1990 n'a que 30 jours"), 0);
        row("month 13", "12/13/1990", bad + QString::fromUtf8("il n'y a pas de mois 13"), 3);
        row("month 0", "12/00/1990", bad + QString::fromUtf8("il n'y a pas de mois 0"), 3);
        row("day 0", "00/05/1990", bad + QString::fromUtf8("il n'y a pas de jour 0"), 0);
        row("day 32, month left empty", "32/  /1990",
            bad + QString::fromUtf8("il n'y a pas de jour 32"), 0);
        row("year 0", "01/01/0000", bad + QString::fromUtf8("l'année 0 n'existe pas"), 6);
        row("the day after the examination", "22/12/2026",
            bad + QString::fromUtf8("elle est postérieure à la date de l'examen (21/12/2026)"), 0);
        // The year alone is enough to reject this one.
        row("a later year, day and month empty", "  /  /2027",
            bad + QString::fromUtf8("elle est postérieure à la date de l'examen (21/12/2026)"), 0);
    }
    void faults()
    {
        QFETCH(QString, birthDate);
        QFETCH(QString, message);
        QFETCH(int, position);
        // A constant examination date keeps the rows independent of the day the test runs.
        const FieldFault f = birthDateFault(birthDate, QStringLiteral("21/12/2026"));
        QCOMPARE(f.message, message);
        // QCOMPARE wants both sides of one type, hence the conversion.
        QCOMPARE(f.position, qsizetype(position));
    }
};

MENSOLIN_CORE_TEST_MAIN(TestBirthDate)
#include "tst_birthdate.moc"
