// A value on one line, right-aligned to its box: whole at its size where the box and the room
// on its left hold it, else whole at a smaller size, else cut between characters with "…".

#include "core/FittedText.h"
#include "tests/support/CoreTestMain.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

// Hinting is off so that widths follow the size closely instead of snapping to whole pixels; the
// tests below compare positions to 0.01. The default of 400 is the full size that fit() starts
// from.
QFont unitFont(int pixelSize = 400)
{
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Measures with the same family, weight and hinting as the font given to FittedText::fit, or the
// widths would not be comparable.
double advance(const QString &s, int pixelSize = 400)
{
    return QFontMetricsF(unitFont(pixelSize)).horizontalAdvance(s);
}

} // namespace

// Boxes and rooms are given as sample texts instead of pixel counts, and fit() measures them in
// the test font. The rows then state which text fits beside which, without numbers tied to one
// version of the font.
class TestFittedText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boxOf");  // the box is a little wider than this text
        QTest::addColumn<QString>("roomOf"); // the room left of the box is this text's width
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("size"); // full, smaller (the largest that fits), or floor

        QTest::newRow("fits its box: unchanged") << "22,4913"
                                                 << "22,49134"
                                                 << ""
                                                 << "22,4913"
                                                 << "full";
        // The box's text and the room's text together spell the value, so it just fits at full
        // size with the one spare pixel of the box.
        QTest::newRow("wider than its box: whole, reaching into the room on its left")
            << "22,4913494809689"
            << "22,4913"
            << "494809689"
            << "22,4913494809689"
            << "full";
        QTest::newRow("a name with blanks stays on one line") << "DE LA ROCHEFOUCAULD"
                                                              << "DE LA"
                                                              << " ROCHEFOUCAULD"
                                                              << "DE LA ROCHEFOUCAULD"
                                                              << "full";
        // The floor of 300 is three quarters of 400, so a text up to a third wider than its space
        // can still be printed whole. One letter more than six stays within that.
        QTest::newRow("wider than box and room: whole at a smaller size") << "ABCDEFG"
                                                                          << "ABCDEF"
                                                                          << ""
                                                                          << "ABCDEFG"
                                                                          << "smaller";
        // At 300 the space of four W holds about 5.3 of them. Five would fit alone but not with
        // the mark behind them, so four remain.
        QTest::newRow("wider even at the floor: cut and marked") << "WWWWWWWWWW"
                                                                 << "WWWW"
                                                                 << ""
                                                                 << "WWWW…"
                                                                 << "floor";
        // The second word's first W no longer fits with the mark. The cut then falls behind the
        // blank, which is dropped so that the mark touches the word.
        QTest::newRow("no blank left before the mark") << "WWW WWW WWW"
                                                       << "WWWW"
                                                       << ""
                                                       << "WWW…"
                                                       << "floor";
        // Each character is replaced by itself, so the pair \r\n becomes two blanks, and the text
        // keeps its length.
        QTest::newRow("control characters and line breaks as blanks")
            << QString("A\tB\nC\r\nD") + QChar(1) + "E"
            << "A B C  D EEEE"
            << ""
            << "A B C  D E"
            << "full";
        // The blanks at the end are part of the width, so the visible slashes stand further left
        // than they would if the text were trimmed.
        QTest::newRow("trailing blanks count") << "/  /    "
                                               << "/  /    W"
                                               << ""
                                               << "/  /    "
                                               << "full";
        // Nothing is printed and the width is 0, which puts x at the right edge of the box.
        QTest::newRow("empty") << ""
                               << "W"
                               << ""
                               << ""
                               << "full";
    }

    void fit()
    {
        QFETCH(QString, text);
        QFETCH(QString, boxOf);
        QFETCH(QString, roomOf);
        QFETCH(QString, printed);
        QFETCH(QString, size);
        // The extra pixel keeps a text as wide as its box from failing on a fraction. The room
        // gets none.
        const double box = advance(boxOf) + 1, room = advance(roomOf);
        // The last argument is the smallest size allowed, which the floor rows expect back.
        const FittedText t = FittedText::fit(text, unitFont(), box, room, 300);
        QCOMPARE(t.text, printed);
        const int px = t.font.pixelSize();
        if (size == "full")
            QCOMPARE(px, 400);
        else if (size == "floor")
            QCOMPARE(px, 300);
        else {
            QVERIFY2(px > 300 && px < 400, qPrintable(QString::number(px)));
            // One pixel size more must overflow box and room together, which proves the result is
            // the largest whole size that fits and not just one that does.
            QVERIFY(advance(text, px + 1) > box + room); // no larger size would do
        }
        QCOMPARE(t.font.family(), unitFont().family());
        QVERIFY(t.font.bold());
        // Right-aligned to the box, never left of the room.
        QVERIFY2(qAbs(t.x + advance(t.text, px) - box) < 0.01, qPrintable(QString::number(t.x)));
        // x counts from the left edge of the box, so a negative value reaches into the room, at
        // most by its full width.
        QVERIFY2(t.x >= -room - 0.01, qPrintable(QString::number(t.x)));
        QVERIFY(qAbs(t.width - advance(t.text, px)) < 0.01);
        if (printed.endsWith(QChar(0x2026))) {
            // Up to the next character that is no blank, the start would not have fitted.
            qsizetype next = printed.size() - 1;
            // Blanks dropped before the mark are missing from the printed text but not from the
            // source. For "WWW…" the index starts at 3 and moves to 4, so the text tried is "WWW
            // W…"; testing "WWW …" would say nothing about the next letter.
            while (next < text.size() && text[next] == QChar(' '))
                ++next;
            QVERIFY(advance(text.left(next + 1) + QChar(0x2026), 300) > box + room);
        }
    }
};

MENSOLIN_CORE_TEST_MAIN(TestFittedText)
#include "tst_fittedtext.moc"
