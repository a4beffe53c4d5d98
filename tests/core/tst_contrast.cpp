// The contrast of a text colour on its ground, checked against the figures WCAG's own examples
// and the extremes give.

#include "tests/support/Contrast.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

class TestContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ratio_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white, the largest")
            << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("white on black, either order")
            << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
        QTest::newRow("a colour on itself, none")
            << QColor(140, 132, 104) << QColor(140, 132, 104) << 1.0;
        QTest::newRow("#777 on white, just under 4.5")
            << QColor(119, 119, 119) << QColor(255, 255, 255) << 4.478;
        // The linear part of the sRGB curve: 10/255 is below the 0.04045 knee.
        QTest::newRow("near black, linear segment")
            << QColor(10, 10, 10) << QColor(0, 0, 0) << 1.0607;
        // Green weighs most: pure green on black is far above pure blue on black.
        QTest::newRow("pure green on black") << QColor(0, 255, 0) << QColor(0, 0, 0) << 15.304;
        QTest::newRow("pure blue on black") << QColor(0, 0, 255) << QColor(0, 0, 0) << 2.444;
    }
    void ratio()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(double, expected);
        const double got = contrastRatio(text, ground);
        QVERIFY2(qAbs(got - expected) < 0.001, qPrintable(QString::number(got, 'f', 4)));
    }
};

MENSOLIN_CORE_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
