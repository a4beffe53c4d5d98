// A caption over several labels: which label draws which words, and where. Every word once,
// one blank of the plain font between two words, whatever blanks the plain text has.

#include "core/CaptionRow.h"
#include "tests/support/CoreTestMain.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

// Checks how layoutCaptionRow() splits a caption into runs of words, each with an owner: -1 for
// the plain text, otherwise the index of the name that draws it. One test compares texts and
// owners for tables of words, the other compares positions. Both use this one face, plain for the
// text and bold for the names. The large size without hinting keeps the widths close to the font's
// own proportions, which the expected 111.1 px blank depends on.
QFont face(bool bold)
{
    QFont f("Arial");
    f.setPixelSize(400);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

class TestCaptionRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runs_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("owners");
        QTest::newRow("a name after the text's blank")
            << "Formule de " << QStringList{"BOYD"} << QStringList{"Formule de", "BOYD"}
            << QList<int>{-1, 0};
        QTest::newRow("a name after a text with no blank")
            << "Formule de" << QStringList{"HAYCOCK"} << QStringList{"Formule de", "HAYCOCK"}
            << QList<int>{-1, 0};
        // GEHAN is found among the words and splits the text around it, giving owner 0 between two
        // plain runs. GEORGE isn't in the text, so it comes last with owner 1.
        QTest::newRow("a name in the text takes its word's place, the next follows")
            << "Formule de GEHAN et " << QStringList{"GEHAN", "GEORGE"}
            << QStringList{"Formule de", "GEHAN", "et", "GEORGE"} << QList<int>{-1, 0, -1, 1};
        // The search for the second A goes on after the first match: name 0 takes the first word,
        // name 1 the third, and B between them stays plain.
        QTest::newRow("a repeated word: each name takes the next one")
            << "A B A " << QStringList{"A", "A"} << QStringList{"A", "B", "A"}
            << QList<int>{0, -1, 1};
        // Neighbouring plain words are joined into one run with single blanks, and the blanks at
        // the end leave no empty run.
        QTest::newRow("blanks run together count as one")
            << "Formule   de  " << QStringList{"X"} << QStringList{"Formule de", "X"}
            << QList<int>{-1, 0};
        QTest::newRow("no name: the text alone")
            << "Formule de " << QStringList{} << QStringList{"Formule de"} << QList<int>{-1};
    }
    void runs()
    {
        QFETCH(QString, plain);
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, owners);
        QVector<CaptionName> given;
        for (const QString &n : names)
            given.append({n, face(true)});
        const QVector<CaptionRun> runs = layoutCaptionRow(plain, face(false), given);
        QStringList gotTexts;
        QList<int> gotOwners;
        for (const CaptionRun &r : runs) {
            gotTexts << r.text;
            gotOwners << r.owner;
        }
        // Comparing whole lists also catches a missing, extra or misplaced run.
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotOwners, owners);
    }

    // Each run starts one plain blank after the advance of the run before it, in that run's
    // own font: at 400 pixels a blank of Liberation Sans is 111.1 wide.
    void eachRunAfterTheAdvanceBefore()
    {
        const QVector<CaptionRun> runs = layoutCaptionRow(
            "Formule de GEHAN et ", face(false), {{"GEHAN", face(true)}, {"GEORGE", face(true)}});
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs[0].x, 0.0);
        const QFontMetricsF plain(face(false)), bold(face(true));
        // Checks the font itself first: if Arial resolves to a face with another blank, the test
        // stops here and not at a puzzling position below.
        QVERIFY(qAbs(plain.horizontalAdvance(' ') - 111.1) < 0.1);
        const double blank = 111.1;
        QVERIFY(qAbs(runs[1].x - (plain.horizontalAdvance("Formule de") + blank)) < 0.1);
        // The advance is measured in bold because GEHAN is a name, yet the gap after it is still
        // the plain font's blank.
        QVERIFY(qAbs(runs[2].x - (runs[1].x + bold.horizontalAdvance("GEHAN") + blank)) < 0.1);
        QVERIFY(qAbs(runs[3].x - (runs[2].x + plain.horizontalAdvance("et") + blank)) < 0.1);
    }
};

MENSOLIN_CORE_TEST_MAIN(TestCaptionRow)
#include "tst_captionrow.moc"
