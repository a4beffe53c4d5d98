// The link address as the desktop gets it: blanks and control characters cut from both ends.

#include "core/TrimUrl.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

// Pins down which characters trimUrl cuts from the ends of an address: those with codes up to and
// including the blank, 32, and none of the higher ones tried here. The same characters stay when
// they stand between others, and a string made only of them comes back empty.
class TestTrimUrl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trim_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("already clean") << "https://www.example.org/"
                                       << "https://www.example.org/";
        QTest::newRow("blanks both ends") << "  mailto:auteur@example.org "
                                          << "mailto:auteur@example.org";
        QTest::newRow("tab, line feed, carriage return") << "\thttps://www.example.org/\r\n"
                                                         << "https://www.example.org/";
        // Built from QChar values because a plain string literal would end at the NUL.
        QTest::newRow("every control code down to NUL")
            << QString(QChar(0)) + QChar(1) + QChar(31) + "x" + QChar(0x1f) << "x";
        QTest::newRow("inner blank stays") << " a b "
                                           << "a b";
        // QString::trimmed() would fail here, as it counts code 160 as white space; it would also
        // leave codes 1 and 31 in place.
        QTest::newRow("no-break space is no blank")
            << QString(QChar(0xa0)) + "x" << QString(QChar(0xa0)) + "x";
        QTest::newRow("DEL is above the blank") << QString(QChar(0x7f)) << QString(QChar(0x7f));
        QTest::newRow("nothing but blanks") << " \t \n"
                                            << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void trim()
    {
        QFETCH(QString, url);
        QFETCH(QString, trimmed);
        QCOMPARE(trimUrl(url), trimmed);
    }
};

MENSOLIN_CORE_TEST_MAIN(TestTrimUrl)
#include "tst_trimurl.moc"
