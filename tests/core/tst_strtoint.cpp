// The text-to-integer conversion the windows read their number fields with.

#include "core/StrToInt.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

// The two tables draw the border of the accepted texts: an optional sign, then ASCII digits only,
// with a value that fits a 32-bit int. Anything else must throw ConvertError, not return a
// default.
class TestStrToInt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TestStrToInt::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "170" << 170;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("two zeros") << "00" << 0;
    QTest::newRow("leading zeros") << "0065" << 65;
    QTest::newRow("plus sign") << "+12" << 12;
    QTest::newRow("minus sign") << "-12" << -12;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int: the plain literal would have
    // a wider type.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    // Leading zeros don't count towards overflow, so a limit on the number of digits would be
    // wrong here.
    QTest::newRow("largest with zeros") << "0002147483647" << 2147483647;
}

void TestStrToInt::accepted()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text), value);
}

void TestStrToInt::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("two signs") << "--5";
    // Blanks are not trimmed, so a caller whose field may hold them has to remove them first.
    QTest::newRow("leading blank") << " 5";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("inner blank") << "1 5";
    QTest::newRow("hexadecimal $") << "$1A";
    QTest::newRow("hexadecimal 0x") << "0x1A";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("one past largest") << "2147483648";
    QTest::newRow("one past smallest") << "-2147483649";
    QTest::newRow("far too large") << "99999999999999999999999";
    // Unicode counts these as digits too, so a test by character class would let them in.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662");
    QTest::newRow("fullwidth digit") << QString::fromUtf8("\uff15");
    QTest::newRow("letter") << "a";
    QTest::newRow("tab inside") << "1\t2";
}

void TestStrToInt::refused()
{
    QFETCH(QString, text);
    try {
        // The result is dropped, as only the exception matters. If none comes, the next line
        // reports the failure.
        StrToInt(text);
        QFAIL("no error");
    } catch (const ConvertError &e) {
        // The message quotes the text unchanged, blanks included, and is read as UTF-8 because of
        // its accent.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QString::fromUtf8("'%1' n'est pas une valeur entière correcte").arg(text));
    }
}

MENSOLIN_CORE_TEST_MAIN(TestStrToInt)
#include "tst_strtoint.moc"
