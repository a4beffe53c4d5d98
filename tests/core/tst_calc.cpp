// The computing core against the reference result texts, its failures, and the result text's
// formatting rules.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"
#include "tests/support/CoreTestMain.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/ResultText.h"

#include <QLocale>
#include <QObject>
#include <QTest>

#include <array>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
// The running locale's decimal separator, as the window writes it.
QString localeSeparator() { return QLocale::system().decimalPoint(); }

// A result text written with a decimal comma, as it reads under the running locale.
QString inRunningLocale(QString text) { return text.replace(u',', localeSeparator()); }
} // namespace

class TestCalc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resultTexts_data();
    void resultTexts();
    void failures_data();
    void failures();
    void outsideTheWindow_data();
    void outsideTheWindow();
    void format_data();
    void format();
    void otherLocaleSeparator();
    void separatorsOnThreads();
};

void TestCalc::resultTexts_data()
{
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("poids");
    QTest::addColumn<QStringList>("texts"); // imc, boyd, dubois, gehan, haycock, mosteller

    QTest::newRow("170 cm 65 kg, first values") << 170 << 65 << reference::results170x65;
    QTest::newRow("150 cm 50 kg, after New") << 150 << 50 << reference::results150x50;
    QTest::newRow("30 cm 1 kg, lower limits")
        << 30 << 1 << QStringList{"11,1111111111111",   "0,092370934291712",  "0,0845811513313303",
                                  "0,0988763685303656", "0,0934353380086231", "0,0912870929175277"};
    QTest::newRow("250 cm 200 kg, upper limits") << 250 << 200
                                                 << QStringList{"32",
                                                                "3,62229683906416",
                                                                "3,73942594810047",
                                                                "3,69930034439213",
                                                                "3,74125789876131",
                                                                "3,72677996249965"};
    QTest::newRow("30 cm 200 kg") << 30 << 200
                                  << QStringList{"2222,22222222222",  "1,91751341381579",
                                                 "0,803917237196465", "1,51046442861413",
                                                 "1,61437748747529",  "1,29099444873581"};
    QTest::newRow("250 cm 1 kg") << 250 << 1
                                 << QStringList{"0,16",
                                                "0,174494186531107",
                                                "0,393429742981483",
                                                "0,242159548564958",
                                                "0,216532811600883",
                                                "0,263523138347365"};
    QTest::newRow("180 cm 80 kg") << 180 << 80
                                  << QStringList{"24,6913580246914", "2,00735548151416",
                                                 "1,99639509209302", "2,0094826854705",
                                                 "2,00655982061742", "2"};
    QTest::newRow("1 cm 1 kg, digits deleted")
        << 1 << 1 << QStringList{"10000",  "0,0332965287802918", "0,0071839066918122",
                                 "0,0235", "0,024265",           "0,0166666666666667"};
    QTest::newRow("1 cm 200 kg, digits deleted")
        << 1 << 200 << QStringList{"2000000",           "0,691197302043979", "0,0682807733053358",
                                   "0,358992897898864", "0,419251115996099", "0,235702260395516"};
    // Pairs whose last digit turns on how each step is rounded: these are the digits of correctly
    // rounded steps, where an x87 build on the C library's logl and expl wrote Haycock ...883 for
    // 4/117, Boyd ...506 for 41/23, Haycock ...995 for 52/183 and Gehan and George
    // 1,73100639217331 for 70/130.
    QTest::newRow("4 cm 117 kg, Haycock on a boundary") << 4 << 117
                                                        << QStringList{"73125",
                                                                       "0,787016809866508",
                                                                       "0,148536493671781",
                                                                       "0,489350282338652",
                                                                       "0,544386356941882",
                                                                       "0,360555127546399"};
    QTest::newRow("41 cm 23 kg, Boyd on a boundary")
        << 41 << 23 << QStringList{"136,823319452707",  "0,645340698529505", "0,40212706980438",
                                   "0,566363433161116", "0,57098545668357",  "0,511805084426136"};
    QTest::newRow("52 cm 183 kg, Haycock on a boundary")
        << 52 << 183 << QStringList{"676,775147928994", "2,15754479948909", "1,15346605979697",
                                    "1,82044460246829", "1,91403650776994", "1,62583311976763"};
    QTest::newRow("70 cm 130 kg, Gehan and George on a boundary")
        << 70 << 130 << QStringList{"265,30612244898", "1,96548924532123", "1,23732186240756",
                                    "1,7310063921733", "1,79166121988789", "1,58989866902824"};
}

void TestCalc::resultTexts()
{
    QFETCH(int, taille);
    QFETCH(int, poids);
    QFETCH(QStringList, texts);

    BodyMeasurement m;
    m.taille = taille;
    m.poids = poids;
    Calculer(m);
    const std::array<double, 6> values{m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller};
    QStringList actual;
    for (double v : values)
        actual << resultText(v);
    QStringList expected;
    for (const QString &text : texts)
        expected << inRunningLocale(text);
    QCOMPARE(actual, expected);
}

void TestCalc::failures_data()
{
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("poids");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("imcStored"); // the body mass index is computed before the failure

    // A weight divided by zero and zero divided by zero are separate errors with separate
    // messages, which this row and the next tell apart.
    QTest::newRow("height 0: division by zero in the body mass index")
        << 0 << 65 << "Division par zéro en virgule flottante" << false;
    QTest::newRow("height and weight 0: zero by zero in the body mass index")
        << 0 << 0 << "Opération en virgule flottante incorrecte" << false;
    // 0 / 1.70² is a valid 0 and gets stored; the logarithm of the zero weight is what fails next.
    QTest::newRow("weight 0: log10 of zero in Boyd, after the body mass index")
        << 170 << 0 << "Division par zéro en virgule flottante" << true;
}

// Inputs only a text from outside the window can give: a negative number fails at its first
// logarithm instead of leaving NaN in a result, the integer products wrap around in 32 bits
// without undefined behaviour, and a failure leaves the results before its step stored and the
// later ones as they were.
void TestCalc::outsideTheWindow_data()
{
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("poids");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored"); // results computed before the failure, from the first
    // The squared height is positive, so the index of 22.49 is still computed and stored before
    // Boyd fails.
    QTest::newRow("negative height, in the Boyd height power")
        << -170 << 65 << "Opération en virgule flottante incorrecte" << 1;
    QTest::newRow("negative weight, in the Boyd log10")
        << 170 << -65 << "Opération en virgule flottante incorrecte" << 1;
    // 65536² is 2^32, which is 0 in 32 bits, so the index divides by zero and nothing is stored.
    QTest::newRow("height squared wraps to 0")
        << 65536 << 1 << "Division par zéro en virgule flottante" << 0;
    // -2147484 * 1000 is -2147484000, which wraps to 2147483296. Boyd works on grams and succeeds;
    // DuBois then meets the negative kilograms, which leaves two results stored.
    QTest::newRow("negative weight whose grams wrap positive, in the DuBois weight power")
        << 170 << -2147484 << "Opération en virgule flottante incorrecte" << 2;
    // 40000 * 60000 is 2400000000, which wraps to -1894967296, so the last square root fails. The
    // squared height, 1600000000, still fits, and the five earlier results are stored.
    QTest::newRow("height times weight wraps negative, in Mosteller")
        << 40000 << 60000 << "Opération en virgule flottante incorrecte" << 5;
}

void TestCalc::outsideTheWindow()
{
    QFETCH(int, taille);
    QFETCH(int, poids);
    QFETCH(QString, message);
    QFETCH(int, stored);
    // Marks a result as untouched: none of the rows computes exactly 42.5, so any other value
    // means Calculer wrote it.
    constexpr double kOld = 42.5;
    BodyMeasurement m{taille, poids, kOld, kOld, kOld, kOld, kOld, kOld};
    QString raised;
    // If nothing is thrown, raised stays empty and the comparison with the message fails, so a
    // missing failure is noticed too.
    try {
        Calculer(m);
    } catch (const std::runtime_error &e) {
        raised = QString::fromUtf8(e.what());
    }
    QCOMPARE(raised, message);
    const std::array<double, 6> results{m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller};
    // Both directions are checked. With stored at 2, entries 0 and 1 must have changed and entries
    // 2 to 5 must still be 42.5.
    for (int i = 0; i < 6; ++i)
        QVERIFY2((results[i] != kOld) == (i < stored), qPrintable(QString::number(i)));
}

void TestCalc::failures()
{
    QFETCH(int, taille);
    QFETCH(int, poids);
    QFETCH(QString, message);
    QFETCH(bool, imcStored);

    constexpr double kOld = 42.5; // what an earlier computation left in the record
    BodyMeasurement m{taille, poids, kOld, kOld, kOld, kOld, kOld, kOld};
    QString raised;
    try {
        Calculer(m);
    } catch (const std::runtime_error &e) {
        raised = QString::fromUtf8(e.what());
    }
    QCOMPARE(raised, message);
    // The only row with a stored index has weight 0, so the value to expect is 0.
    QCOMPARE(m.imc, imcStored ? 0.0 : kOld);
    for (double later : {m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller})
        QCOMPARE(later, kOld);
    // The inputs must survive a failure unchanged.
    QCOMPARE(m.taille, taille);
    QCOMPARE(m.poids, poids);
}

void TestCalc::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole number, no separator") << 32.0 << "32";
    QTest::newRow("whole number with zeros") << 2000000.0 << "2000000";
    QTest::newRow("trailing zeros dropped") << 0.16 << "0,16";
    // The digits 235 are preceded by a zero that only places them; it is kept although it is not
    // significant.
    QTest::newRow("leading zeros below 0.1 kept") << 0.0235 << "0,0235";
    QTest::newRow("15 digits after leading zeros") << 0.0845811513313303 << "0,0845811513313303";
    QTest::newRow("rounds up to a shorter text") << 1.99999999999999999 << "2";
    QTest::newRow("carry into a new digit") << 9.9999999999999995 << "10";
    // The value is a whole number that a double holds exactly, so its last digit 5 is a true tie
    // when cut to 15 digits.
    QTest::newRow("exact tie at the 16th digit rounds up")
        << 1234567890123455.0 << "1234567890123460";
    // Doubles of this size are 0.25 apart, so .75 is exact. Rounding first to 16 digits gives
    // ...455, and rounding that again would go up; the text has to come from a single rounding of
    // the exact value.
    QTest::newRow("just below the tie rounds down, though 16 digits read 5")
        << 1234567890123454.75 << "1234567890123450";
    QTest::newRow("just above the tie rounds up") << 1234567890123455.25 << "1234567890123460";
    // The 15th digit is a zero and is dropped, so noise further along in the double must not
    // appear.
    QTest::newRow("nearest double to Gehan 180/80 keeps its 14 digits")
        << 2.0094826854705 << "2,0094826854705";
    QTest::newRow("negative") << -1.5 << "-1,5";
    // Must not switch to an exponent, as the usual general number formats do for small values.
    QTest::newRow("small value stays plain") << 0.000001 << "0,000001";
}

void TestCalc::format()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(resultText(value), inRunningLocale(text));
}

void TestCalc::otherLocaleSeparator()
{
    BodyMeasurement m{170, 65};
    Calculer(m);
    QCOMPARE(TexteResultat(m.imc, "."), std::string("22.4913494809689"));
    QCOMPARE(TexteResultat(m.mosteller, "."), std::string("1.75198300346905"));
    QCOMPARE(TexteResultat(32.0, "."), std::string("32"));
}

// A program that links the core may format on several threads, each in its own convention:
// no thread's separator may leak into another's texts.
void TestCalc::separatorsOnThreads()
{
    BodyMeasurement m{170, 65};
    Calculer(m);
    const std::array<std::pair<std::string, std::string>, 4> conventions{{
        {",", "22,4913494809689"},
        {".", "22.4913494809689"},
        {"\u066B", "22\u066B4913494809689"},
        {"\u00B7", "22\u00B74913494809689"},
    }};
    std::array<int, conventions.size()> wrong{};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < conventions.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i)
                if (TexteResultat(m.imc, conventions[t].first) != conventions[t].second)
                    ++wrong[t];
        });
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong, (std::array<int, conventions.size()>{}));
}

MENSOLIN_CORE_TEST_MAIN(TestCalc)
#include "tst_calc.moc"
