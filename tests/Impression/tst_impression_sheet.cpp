// The sheet without a printer: how a text item breaks and places its lines, and the page that
// render() draws from a snapshot into a PDF file - the texts at their millimetres, the chart on
// white with the snapshot's bars, and the cases a clinician meets (two patients in a row, a
// print right after New, results and names wider than their boxes).

#include "Impression/TQuickReportImage.h"
#include "report/TQRBand.h"
#include "report/TQRLabel.h"
#include "tests/support/PdfPage.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/SheetSnapshot.h"
#include "tests/support/TestMain.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <stdexcept>

using pdfpage::Word;

Q_DECLARE_METATYPE(QVector<TQRLabel::Line>)

namespace {

// The em is 400 pixels and hinting is off, so advances scale evenly and rounding stays small
// beside a glyph. The same font goes to layoutLines() and to the expected widths; a difference
// between the two would shift the breaks the rows expect.
QFont unitFont()
{
    QFont f("Arial");
    f.setPixelSize(400);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Measures in the pixels of unitFont(), the unit in which the tests pass boxes to layoutLines()
// and read baselines back.
double advance(const QString &s) { return QFontMetricsF(unitFont()).horizontalAdvance(s); }

// Millimetres from the paper's top left corner, as left, top, width and height: the chart spans
// 45.72 to 177.22 across and 93.34 to 193.09 down. It selects both the words and the pixels that
// belong to the chart.
const QRectF kChartBox(45.72, 93.34, 131.50, 99.75);

// The page as render() draws it, on an A4 PDF page with no margins.
bool renderPdf(const TQuickReportImage &sheet, const PrintSnapshot &snapshot, const QString &pdf)
{
    QPdfWriter writer(pdf);
    // With zero margins the painter's origin is the corner of the paper, so positions read back
    // from the PDF can be compared with the form's millimetres. A margin would move that origin.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    sheet.render(painter, snapshot);
    // Ending the painter completes the PDF, so this must happen before the file is read back. Its
    // result is returned because a failure here leaves no usable page.
    return painter.end();
}

} // namespace

// initTestCase() renders one sample page, and most checks of that page only read its words or its
// picture. Tests that need other data render their own snapshot through wordsOf(), on the same
// sheet object, and leave the sample members as they were. The layout tests go straight to
// TQRLabel::layoutLines() without a PDF. Positions read from the page are in millimetres, those of
// the layout tests in font pixels.
class TestImpressionSheet : public QObject {
    Q_OBJECT

private:
    // Holds the rendered PDFs and the pictures made from them; the directory goes with the test
    // object, so the sample stays readable for the whole run.
    QTemporaryDir m_tmp;
    TQuickReportImage m_sheet;
    PrintSnapshot m_sample;
    QString m_samplePdf;
    QVector<Word> m_sampleWords;
    // Counts up before each use, so the first file is page1.pdf and no rendering overwrites an
    // earlier one. The sample PDF is opened again by later tests and has to survive them.
    int m_pages = 0;

    // Renders a snapshot into a new PDF file and reads its words back.
    QVector<Word> wordsOf(const PrintSnapshot &snapshot, QString *pdf = nullptr)
    {
        const QString file = m_tmp.filePath(QStringLiteral("page%1.pdf").arg(++m_pages));
        // The path is handed out before rendering, so the caller has it even when the result is
        // empty.
        if (pdf)
            *pdf = file;
        // A failed rendering gives the same empty list as a page without words, which is why
        // initTestCase() insists on a non-empty sample.
        if (!renderPdf(m_sheet, snapshot, file))
            return {};
        return pdfpage::words(file);
    }

    // The box in page millimetres as the form itself defines it. The pointer from label() is used
    // without a check, so the name must be that of a label on the form.
    QRectF boxOf(const char *name) const { return m_sheet.label(name)->box(); }

private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if it fails, so they can rely on a
    // sample that has words and exactly one page.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_sample = sheetSnapshot("CORPOREL", "Alvenir", "17/08/1972", "20/12/2026", 170, 65);
        m_sampleWords = wordsOf(m_sample, &m_samplePdf);
        QVERIFY(!m_sampleWords.isEmpty());
        QCOMPARE(pdfpage::pageCount(m_samplePdf), 1);
    }

    void linesBreakAndFitTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("widthOf"); // the box is a little wider than this text
        // The box height as a multiple of the font's line height: 1.2 holds one line with some
        // slack, 1.9 still only one whole line, and 0.9 none.
        QTest::addColumn<double>("heightInLines");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits on one line")
            << "Nom" << true << "Nom de famille" << 1.2 << QStringList{"Nom"};
        QTest::newRow("empty text writes nothing") << "" << true << "Nom" << 1.2 << QStringList{};
        // The box takes "DE LA RO" but not the whole text, so the break falls back to the last
        // blank that fits, and ROCHE moves down in one piece.
        QTest::newRow("broken at word boundaries")
            << "DE LA ROCHE" << true << "DE LA RO" << 3.0 << QStringList{"DE LA", "ROCHE"};
        // With no blank to fall back on, eight letters in a box three wide fall into groups of 3,
        // 3 and 2.
        QTest::newRow("word wider than the box broken between characters")
            << "WWWWWWWW" << true << "WWW" << 3.0 << QStringList{"WWW", "WWW", "WW"};
        // The first line fills up to its seven characters and the remaining "46" follows. Breaking
        // at the comma would leave "1," alone on the first line.
        QTest::newRow("a number is one word, not broken at its comma")
            << "1,7617946" << true << "1,76179" << 3.0 << QStringList{"1,76179", "46"};
        QTest::newRow("leading blanks kept, blanks at the wrap dropped")
            << "  AB  CD" << true << "  AB C" << 3.0 << QStringList{"  AB", "CD"};
        QTest::newRow("only lines wholly inside the height")
            << "DE LA ROCHE" << true << "DE LA RO" << 1.9 << QStringList{"DE LA"};
        QTest::newRow("box lower than a line writes nothing")
            << "Nom" << true << "Nom" << 0.9 << QStringList{};
        // A carriage return with its line feed counts as one break, so the text gives three lines
        // and no empty one between b and c.
        QTest::newRow("hard line breaks")
            << "a\nb\r\nc" << true << "abc" << 3.0 << QStringList{"a", "b", "c"};
        QTest::newRow("markup and accelerators stay plain text")
            << "<b>A&amp;B</b> &Nom" << true << "<b>A&amp;B</b> &Nom" << 1.2
            << QStringList{"<b>A&amp;B</b> &Nom"};
        QTest::newRow("without word wrap one line per hard line")
            << "DE LA ROCHE" << false << "DE" << 3.0 << QStringList{"DE LA ROCHE"};
        // As many characters as an edit field holds, and no blank: every line is there, and
        // the text's last character ends the last one.
        QTest::newRow("a word of 32,767 characters broken into all its lines")
            << QString(32766, QChar('W')) + "i" << true << "WWW" << 11000.0
            << QStringList(10922, "WWW") + QStringList{"i"};
    }

    // Runs each row through layoutLines() and compares the line texts alone; positions are the
    // business of linesStandAsAligned(). In the longest row 32,766 letters in threes make exactly
    // 10,922 full lines, so the closing i needs a line of its own, and all 10,923 fit a box 11,000
    // lines high.
    void linesBreakAndFitTheBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, wordWrap);
        QFETCH(QString, widthOf);
        QFETCH(double, heightInLines);
        QFETCH(QStringList, lines);
        const QFontMetricsF fm(unitFont());
        // The box is sized from the font's own metrics instead of a fixed number, and the extra
        // unit keeps rounding from pushing the measured text itself over the edge.
        const QSizeF box(advance(widthOf) + 1, fm.height() * heightInLines);
        QStringList got;
        for (const TQRLabel::Line &l :
             TQRLabel::layoutLines(text, unitFont(), box, Qt::AlignLeft, wordWrap))
            got.append(l.text);
        // None of the row texts contains a bar, so the joined strings show where each line ends.
        QCOMPARE(got.join("|"), lines.join("|"));
    }

    void linesStandAsAligned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("left") << "Nom" << int(Qt::AlignLeft) << "Nom";
        // This is the emptied date as pageRightAfterNew() prints it. Its four trailing blanks
        // belong to the text and hold the last slash away from the right edge.
        QTest::newRow("right, trailing blanks of the text count")
            << "  /  /    " << int(Qt::AlignRight) << "  /  /    ";
        // The blank that caused the wrap must not be measured, or the surname would stop one blank
        // short of the right edge.
        QTest::newRow("right, the blank where it wraps does not")
            << "ROCHEFOUCAULD LIANCOURT" << int(Qt::AlignRight) << "ROCHEFOUCAULD";
        QTest::newRow("centred") << "Version 1.0" << int(Qt::AlignHCenter) << "Version 1.0";
    }

    void linesStandAsAligned()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QString, firstLine);
        const QFontMetricsF fm(unitFont());
        // Wide enough for the short texts on one line, but too narrow for "ROCHEFOUCAULD
        // LIANCOURT", which wraps after its first word. The height has room for both of its lines.
        const QSizeF box(advance("ROCHEFOUCAULD LIA"), fm.height() * 2.5);
        const auto lines =
            TQRLabel::layoutLines(text, unitFont(), box, Qt::Alignment(alignment), true);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first().text, firstLine);
        const double width = advance(firstLine);
        // The room left beside the text goes wholly to its left when right-aligned, half to its
        // left when centred, and not at all when left-aligned.
        const double expectedX = alignment == Qt::AlignRight     ? box.width() - width
                                 : alignment == Qt::AlignHCenter ? (box.width() - width) / 2
                                                                 : 0;
        QVERIFY2(qAbs(lines.first().baseline.x() - expectedX) < 0.5,
                 qPrintable(QString::number(lines.first().baseline.x())));
        // The first baseline lies one ascent below the top of the box: the lines start at the top,
        // however much height is left over.
        QVERIFY(qAbs(lines.first().baseline.y() - fm.ascent()) < 0.5);
        // Only the wrapped surname has a second line; the other rows never enter this loop.
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(qAbs(lines[i].baseline.y() - lines[i - 1].baseline.y() - fm.height()) < 0.5);
    }

    void paperFontIsThePointSizeOnPaper_data()
    {
        QTest::addColumn<QString>("name");
        // The em in millimetres, at 72 points to an inch of 25.4 mm: 12 pt gives 4.233 mm and 18
        // pt gives 6.35 mm.
        QTest::addColumn<double>("emMm");
        QTest::addColumn<bool>("bold");
        QTest::newRow("caption 12 pt") << "QRLabel14" << 12 * 25.4 / 72 << false;
        QTest::newRow("value 12 pt bold") << "QRLabel2" << 12 * 25.4 / 72 << true;
        QTest::newRow("title 18 pt") << "QRLabel26" << 18 * 25.4 / 72 << false;
    }

    void paperFontIsThePointSizeOnPaper()
    {
        QFETCH(QString, name);
        QFETCH(double, emMm);
        QFETCH(bool, bold);
        // A fresh sheet that has not rendered anything, so the fonts are those the form starts
        // with.
        TQuickReportImage sheet;
        const QFont f = sheet.label(name.toLatin1())->paperFont();
        QVERIFY(qAbs(f.pixelSize() / ReportItem::kTextUnitsPerMm - emMm) < 0.01);
        QCOMPARE(f.bold(), bold);
        // QFontInfo names the font the system really matched, not the one asked for. The leftmost
        // positions and the cut lengths expected in other tests depend on the widths of this font.
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    }

    void textsStandAtTheirMillimetres_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<double>("leftmost"); // where the text may start at the furthest left
        const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
        // Without an explicit leftmost the box's own left edge is the limit, so captions, units
        // and the title may not start outside their boxes. Only the values, added further down,
        // pass a limit of their own.
        const auto row = [](const char *tag, const QString &text, int align, double l, double t,
                            double w, double h, double leftmost = -1) {
            QTest::newRow(tag) << text << align << QRectF(l, t, w, h)
                               << (leftmost < 0 ? l : leftmost);
        };
        row("title", "Calcul de la surface corporelle", C, 24.82, 37.25, 173.83, 7.41);
        // Neighbouring rows of the identity block stand 6.35 mm apart, as do those of the
        // formulas, far more than the 0.3 mm tolerance, so a text that slipped by a row cannot
        // pass.
        row("caption surname", "Nom", L, 45.98, 54.19, 53.18, 5.03);
        row("caption first name", "Prénom", L, 45.98, 60.54, 53.18, 5.03);
        row("caption birth", "Date de naissance", L, 45.98, 66.89, 53.18, 5.03);
        row("caption examination", "Date de l' examen", L, 45.98, 73.24, 53.18, 5.03);
        // The height and the weight close the identity block, their units in the units' column;
        // the chart and the results stand two rows lower than they would without them.
        row("caption height", "Taille", L, 45.98, 79.59, 53.18, 5.03);
        row("caption weight", "Poids corporel", L, 45.98, 85.94, 53.18, 5.03);
        // The unit boxes end at 162.40 + 15.08 = 177.48 mm, the same right edge as the names and
        // dates.
        row("unit height", "cm", R, 162.40, 79.59, 15.08, 5.29);
        row("unit weight", "kg", R, 162.40, 85.94, 15.08, 5.29);
        row("heading bmi", "Index de masse corporelle", L, 45.98, 196.00, 54.77, 5.29);
        row("heading surface", "Surface corporelle", L, 45.98, 203.15, 54.77, 5.29);
        row("caption Boyd", "Formule de BOYD", L, 45.98, 215.05, 53.18, 5.03);
        row("caption DuBois", "Formule de DUBOIS", L, 45.98, 221.40, 53.18, 5.03);
        row("caption Gehan", "Formule de GEHAN et GEORGE", L, 45.98, 227.75, 65.35, 5.03);
        row("caption Haycock", "Formule de HAYCOCK", L, 45.98, 234.10, 53.18, 5.03);
        row("caption Mosteller", "Formule de MOSTELLER", L, 45.98, 240.45, 53.18, 5.03);
        row("unit bmi", "kg/m2", R, 162.40, 196.00, 15.08, 5.29);
        row("unit Boyd", "m2", R, 162.40, 215.05, 15.08, 5.29);
        row("unit DuBois", "m2", R, 162.40, 221.40, 15.08, 5.29);
        row("unit Gehan", "m2", R, 162.40, 227.75, 15.08, 5.29);
        row("unit Haycock", "m2", R, 162.40, 234.10, 15.08, 5.29);
        row("unit Mosteller", "m2", R, 162.40, 240.45, 15.08, 5.29);
        // The sample's texts at 170 cm and 65 kg, whole; a value wider than its box reaches left
        // over the empty page, up to 3 mm after its caption's ink at the furthest.
        const auto value = [&row, R](const char *tag, const QString &text, double l, double t,
                                     double w, double leftmost) {
            row(tag, text, R, l, t, w, 5.29, leftmost);
        };
        // Names and dates have no unit after them, so their boxes run to 124.30 + 53.18 = 177.48
        // mm.
        value("value surname", "CORPOREL", 124.30, 54.19, 53.18, 57.6);
        value("value first name", "Alvenir", 124.30, 60.54, 53.18, 63.5);
        value("value birth", "17/08/1972", 124.30, 66.89, 53.18, 83.8);
        value("value examination", "20/12/2026", 124.30, 73.24, 53.18, 82.7);
        // Numbers end at 132.77 + 29.90 = 162.67 mm, and the narrower index box, 145.47 + 17.20,
        // at the same place. That is 0.27 mm inside the units' boxes, the overlap
        // unitsLeaveTheLastDigitWhole() looks at.
        value("value height", "170", 132.77, 79.59, 29.90, 59.1);
        value("value weight", "65", 132.77, 85.94, 29.90, 75.4);
        value("value bmi", reference::results170x65[reference::Imc], 145.47, 196.00, 17.20, 102.0);
        value("value Boyd", reference::results170x65[reference::Boyd], 132.77, 215.05, 29.90, 83.4);
        value("value DuBois", reference::results170x65[reference::Dubois], 132.77, 221.40, 29.90,
              87.6);
        value("value Gehan", reference::results170x65[reference::Gehan], 132.77, 227.75, 29.90,
              110.9);
        value("value Haycock", reference::results170x65[reference::Haycock], 132.77, 234.10, 29.90,
              92.1);
        value("value Mosteller", reference::results170x65[reference::Mosteller], 132.77, 240.45,
              29.90, 97.0);
    }

    // Finds the text among the sample's words, takes the occurrence nearest to the expected row,
    // then compares its top and the one edge, or the centre, that its alignment fixes.
    void textsStandAtTheirMillimetres()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QRectF, box);
        QFETCH(double, leftmost);
        QVERIFY(!text.isEmpty());
        const QVector<QRectF> found = pdfpage::find(m_sampleWords, text);
        QVERIFY2(!found.isEmpty(), qPrintable("not on the page: " + text));
        // Of the places the text stands (the unit "m2" stands five times), the one in this row.
        QRectF at = found.first();
        // Starts from the first occurrence and moves to any whose top is nearer. For the Gehan
        // unit at 227.75 mm this passes over the "m2" at 221.40 and 234.10 mm.
        for (const QRectF &r : found)
            if (qAbs(r.top() - box.top()) < qAbs(at.top() - box.top()))
                at = r;
        const auto where =
            QString("text at %1, %2 - %3 mm").arg(at.left()).arg(at.top()).arg(at.right());
        QVERIFY2(qAbs(at.top() - box.top()) <= 0.3, qPrintable(where));
        if (alignment == Qt::AlignLeft)
            QVERIFY2(qAbs(at.left() - box.left()) <= 0.3, qPrintable(where));
        else if (alignment == Qt::AlignRight)
            QVERIFY2(qAbs(at.right() - box.right()) <= 0.3, qPrintable(where));
        else
            QVERIFY2(qAbs(at.center().x() - box.center().x()) <= 0.3, qPrintable(where));
        // Checks the free side too: an aligned text may still be too wide. The 0.05 mm only
        // absorbs rounding in the positions read back.
        QVERIFY2(at.left() >= leftmost - 0.05 && at.right() <= box.right() + 0.05,
                 qPrintable(where));
    }

    void footerLinesAreCentredUnderTheChart()
    {
        for (const char *name : {"QRLabel11", "QRLabel13"}) {
            TQRLabel *l = m_sheet.label(name);
            // The captions are read from the form, so an empty one must fail here before it is
            // searched for on the page.
            QVERIFY(!l->caption().isEmpty());
            const QVector<QRectF> found = pdfpage::find(m_sampleWords, l->caption());
            QCOMPARE(found.size(), 1);
            QVERIFY(qAbs(found.first().center().x() - l->box().center().x()) <= 0.3);
            QVERIFY(qAbs(found.first().top() - l->box().top()) <= 0.3);
        }
        // Only the beginning is fixed; what follows the comma may change without touching this
        // test.
        QVERIFY(m_sheet.label("QRLabel13")->caption().startsWith("Version 1.0, "));
    }

    void chartShowsTheBarsOnWhite()
    {
        const int dpi = 150;
        const QImage page = pdfpage::picture(m_samplePdf, dpi, m_tmp.filePath("sample"));
        QVERIFY(!page.isNull());
        const QRectF &chart = kChartBox;
        // Pixels per square millimetre, about 34.9 at 150 dpi, which turns areas into pixel
        // counts. The left edge strip of 4 by 99.15 mm comes to some 13,800 pixels, of which 98%
        // must be white; 0.1% of the whole chart is about 457 pixels.
        const double px2 = (dpi / 25.4) * (dpi / 25.4);
        // White to the box's left and top edges, left of and above the bars and marks.
        const QRectF leftEdge(chart.left() + 0.3, chart.top() + 0.3, 4, chart.height() - 0.6);
        const QRectF topEdge(chart.left() + 0.3, chart.top() + 0.3, chart.width() - 0.6, 2);
        for (const QRectF &edge : {leftEdge, topEdge})
            QVERIFY(pdfpage::countColour(page, dpi, edge, Qt::white, 2) >
                    0.98 * edge.width() * edge.height() * px2);
        // Not the main window's background: only anti-aliased mark letters come near it.
        QVERIFY(pdfpage::countColour(page, dpi, chart, QColor(77, 77, 57), 4) <
                0.001 * chart.width() * chart.height() * px2);
        // More than 100 pixels is roughly 3 square millimetres of each colour, so a stray
        // anti-aliased edge does not count as a bar.
        for (const QColor &colour : {QColor(168, 0, 0), QColor(255, 128, 0), QColor(255, 128, 128)})
            QVERIFY2(pdfpage::countColour(page, dpi, chart, colour, 6) > 100,
                     qPrintable("bar colour " + colour.name()));
        // The bar labels, black on paper, below the bars.
        const QStringList labels = pdfpage::wordsIn(m_sampleWords, chart);
        for (const char *label : {"BOYD", "DUBOIS", "GEHAN", "HAYCOCK", "MOSTELLER"})
            QVERIFY2(labels.contains(label), qPrintable(labels.join(' ')));
        // The words above come from the PDF's text, which says nothing about its colour; the
        // picture shows that black is really painted in the chart.
        QVERIFY(pdfpage::countColour(page, dpi, chart, Qt::black, 40) > 50);
        // The side strips frame the page on the left in their own colours.
        QVERIFY(pdfpage::countColour(page, dpi, QRectF(11, 11, 11, 38), QColor(207, 182, 78), 4) >
                0.95 * 11 * 38 * px2);
        // The lower strip has the very colour that must be nearly absent inside the chart, so the
        // two checks together place it on the page.
        QVERIFY(pdfpage::countColour(page, dpi, QRectF(11, 53, 11, 233), QColor(77, 77, 57), 4) >
                0.95 * 11 * 233 * px2);
    }

    // The chart prints the bars the snapshot carries, whatever its texts say: after a failed
    // Compute the window may show new texts beside the previous bars.
    void chartPrintsTheSnapshotsBars()
    {
        // The copy keeps the texts for 170 cm and 65 kg and replaces only the bars, so any mark
        // for 180 cm and 80 kg can only come from the bars.
        PrintSnapshot snapshot = m_sample;
        BodyMeasurement other;
        other.taille = 180;
        other.poids = 80;
        // Has to run before the bars are built, because resultsChartBars() reads the results from
        // the same measurement.
        Calculer(other);
        snapshot.bars = resultsChartBars(other);
        const QStringList marks = pdfpage::wordsIn(wordsOf(snapshot), kChartBox);
        // Marks are rounded to two decimals and drop trailing zeros: 2,0074, 2,0095 and 2,0066 all
        // become "2,01", while DuBois with 1,9964 and Mosteller with exactly 2 are marked "2".
        QCOMPARE(marks.count("2,01"), 3);
        QCOMPARE(marks.count("2"), 2);
        QCOMPARE(marks.count("1,76"), 0);
        const QStringList sample = pdfpage::wordsIn(m_sampleWords, kChartBox);
        QCOMPARE(sample.count("1,76"), 2);
        QCOMPARE(sample.count("1,75"), 3);
    }

    void twoSnapshotsEachCarryTheirOwnData()
    {
        const PrintSnapshot sent[] = {
            sheetSnapshot("DUPONT", "Jean", "01/02/1960", "20/12/2026", 180, 80),
            sheetSnapshot("MARTIN", "Jean", "01/02/1960", "20/12/2026", 150, 50)};
        // Both pages come from the same sheet object, one after the other, so anything kept from
        // the first patient would appear on the second page.
        const QVector<Word> pages[] = {wordsOf(sent[0]), wordsOf(sent[1])};
        for (int i = 0; i < 2; ++i) {
            const SheetValues &own = sent[i].values, &other = sent[1 - i].values;
            QCOMPARE(pdfpage::find(pages[i], own.name).size(), 1);
            QCOMPARE(pdfpage::find(pages[i], other.name).size(), 0);
            // Each of these texts must stand on its page exactly once. The Mosteller result for
            // 180 cm and 80 kg is "2", which also marks bars and so could not be counted this way.
            for (QString SheetValues::*result : {&SheetValues::imc, &SheetValues::boyd,
                                                 &SheetValues::taille, &SheetValues::poids}) {
                // If both patients shared a value, looking for the other's text would find the
                // patient's own.
                QVERIFY(own.*result != other.*result);
                QCOMPARE(pdfpage::find(pages[i], own.*result).size(), 1);
                QCOMPARE(pdfpage::find(pages[i], other.*result).size(), 0);
            }
        }
    }

    void pageRightAfterNew()
    {
        const QString blank = QStringLiteral("  /  /    ");
        // The values follow the order of SheetValues: names, birth, examination, index, the five
        // formulas, height, weight. Only the two dates carry text, and the bars come from a
        // measurement without any data.
        const PrintSnapshot cleared{{"", "", blank, "20/12/2026", "", "", "", "", "", "", "", ""},
                                    resultsChartBars(BodyMeasurement())};
        const QVector<Word> words = wordsOf(cleared);
        // Nothing in the emptied value boxes.
        for (const char *name : {"QRLabel2", "QRLabel3", "QRLabel37", "QRLabel40", "QRLabel34",
                                 "QRLabel8", "QRLabel10", "QRLabel12", "QRLabel18", "QRLabel6"})
            QVERIFY2(pdfpage::wordsIn(words, boxOf(name)).isEmpty(), name);
        // The blank date keeps its slashes, right-aligned with its four trailing blanks.
        const QRectF birth = boxOf("QRLabel4");
        QCOMPARE(pdfpage::wordsIn(words, birth), QStringList({"/", "/"}));
        QFont bold("Arial");
        bold.setBold(true);
        bold.setPixelSize(4233); // 12 pt in thousandths of a millimetre
        // At 4233 units to the em one unit is a thousandth of a millimetre, so dividing by 1000
        // gives millimetres. Four bold blanks of 0.278 em each come to about 4.7 mm.
        const double blanks = QFontMetricsF(bold).horizontalAdvance("    ") / 1000.0;
        QRectF lastSlash;
        // Each match replaces the one before, so the last slash in word order remains. The
        // comparison above has already made sure that there are exactly two.
        for (const Word &w : words)
            if (birth.contains(w.mm.center()))
                lastSlash = w.mm;
        QVERIFY2(qAbs(lastSlash.right() - (birth.right() - blanks)) <= 0.3,
                 qPrintable(QString("slash ends at %1 mm").arg(lastSlash.right())));
        QCOMPARE(pdfpage::find(words, "20/12/2026").size(), 1);
        // Five bars at zero, each marked 0.
        QCOMPARE(pdfpage::wordsIn(words, kChartBox).count("0"), 5);
    }

    void resultsPrintWhole_data()
    {
        QTest::addColumn<int>("taille");
        QTest::addColumn<int>("poids");
        QTest::addColumn<QStringList>("texts"); // imc, boyd, dubois, gehan, haycock, mosteller
        QTest::newRow("170 cm 65 kg") << 170 << 65 << reference::results170x65;
        // 200 kg divided by the square of 0.03 m is 222222,22..., which at 15 significant digits
        // puts six of them before the comma.
        QTest::newRow("3 cm 200 kg, the widest index")
            << 3 << 200
            << QStringList{"222222,222222222",  "0,961033243313523", "0,151429797187028",
                           "0,571018925021311", "0,648044893350716", "0,408248290463863"};
        // The Mosteller result is the square root of 180 × 80 / 3600, exactly 2, and must print as
        // a bare digit with neither comma nor zeros.
        QTest::newRow("180 cm 80 kg, a one-digit result")
            << 180 << 80 << QStringList{"24,6913580246914", "2,00735548151416", "1,99639509209302",
                                        "2,0094826854705",  "2,00655982061742", "2"};
    }

    // Each result on one line, as the field holds it, ending at its box's right edge in 12 pt
    // bold - never its first digits only, never a dangling comma.
    void resultsPrintWhole()
    {
        QFETCH(int, taille);
        QFETCH(int, poids);
        QFETCH(QStringList, texts);
        const QVector<Word> words =
            wordsOf(sheetSnapshot("DUPONT", "Jean", "01/02/1960", "20/12/2026", taille, poids));
        // The same order as the texts column; the loop pairs label and text by index.
        const char *labels[] = {"QRLabel34", "QRLabel8",  "QRLabel10",
                                "QRLabel12", "QRLabel18", "QRLabel6"};
        // The sample's surname is known to print in 12 pt bold, so a result of the same word
        // height has not been shrunk to fit.
        const double fullHeight = pdfpage::find(m_sampleWords, "CORPOREL").first().height();
        for (int i = 0; i < 6; ++i) {
            const QRectF box = boxOf(labels[i]);
            // The whole width of the page and 1 mm more above and below the box. The band reaches
            // about 3.6 mm from the row's middle, less than the 6.35 mm to the next formula row,
            // so no neighbour's word centre falls inside.
            const QRectF row(0, box.top() - 1, 210, box.height() + 2);
            QStringList onRow;
            // Starting right of 100 mm leaves out the captions, and ending before 163 mm leaves
            // out the units, which end near 177.5 mm; the values end at 162.67 mm.
            for (const Word &w : words)
                if (row.contains(w.mm.center()) && w.mm.left() > 100 && w.mm.right() < 163)
                    onRow.append(w.text);
            QCOMPARE(onRow, QStringList{texts[i]});
            // Of the places the text stands (a result may also mark a bar), the one in its row.
            QRectF at;
            for (const QRectF &r : pdfpage::find(words, texts[i]))
                if (row.contains(r.center()))
                    at = r;
            const auto where =
                QString("%1 at %2 - %3 mm").arg(texts[i]).arg(at.left()).arg(at.right());
            QVERIFY2(qAbs(at.right() - box.right()) <= 0.3, qPrintable(where));
            QVERIFY2(qAbs(at.top() - box.top()) <= 0.3, qPrintable(where));
            QVERIFY2(qAbs(at.height() - fullHeight) <= 0.05, qPrintable(where));
        }
    }

    // The unit after a result is drawn later over the same column; it must leave the last
    // digit's ink alone.
    void unitsLeaveTheLastDigitWhole()
    {
        QString pdf;
        // Only the file is wanted here, not its words; a failed rendering shows up as a null
        // picture below.
        wordsOf(sheetSnapshot("DUPONT", "Jean", "01/02/1960", "20/12/2026", 180, 80), &pdf);
        const int dpi = 400; // a finer picture passes Qt's image allocation limit
        const QImage page = pdfpage::picture(pdf, dpi, m_tmp.filePath("units"));
        QVERIFY(!page.isNull());
        for (const char *name :
             {"QRLabel34", "QRLabel8", "QRLabel10", "QRLabel12", "QRLabel18", "QRLabel6"}) {
            // The value ends at 162.67 mm, so the strip measured below is 0.25 mm wide, about four
            // pixel columns at 400 dpi. At the 150 dpi of the chart test it would be less than
            // two.
            const QRectF box = boxOf(name);
            // The columns the unit's box shares with the value's box.
            const QRectF shared(162.42, box.top(), box.right() - 162.42, box.height());
            QVERIFY2(pdfpage::countColour(page, dpi, shared, Qt::black, 160) > 0, name);
        }
    }

    // The rows follow the steps a long name goes through: it first grows leftwards over the empty
    // line at 12 pt, then shrinks, and at 8 pt is cut and closed with an ellipsis.
    void namesPrintWholeOrMarkedShort_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed"); // the words on the paper, blanks between them
        QTest::addColumn<double>("points");   // the size it prints in
        QTest::addColumn<double>("leftmost"); // 3 mm after its caption's ink
        QTest::newRow("surname with blanks, upper-cased as the window gives it")
            << "QRLabel2"
            << "DE LA ROCHEFOUCAULD-LIANCOURT"
            << "DE LA ROCHEFOUCAULD-LIANCOURT" << 12.0 << 57.6;
        QTest::newRow("first name with blanks") << "QRLabel3"
                                                << "Marie Louise Anne Josephine"
                                                << "Marie Louise Anne Josephine" << 12.0 << 63.5;
        QTest::newRow("surname without a blank")
            << "QRLabel2"
            << "WOLFESCHLEGELSTEINHAUSENBERGERDORFF"
            << "WOLFESCHLEGELSTEINHAUSENBERGERDORFF" << 12.0 << 57.6;
        QTest::newRow("wider than the line: smaller, whole")
            << "QRLabel2"
            << "DE LA ROCHEFOUCAULD-LIANCOURT DOUDEAUVILLE ESTISSAC"
            << "DE LA ROCHEFOUCAULD-LIANCOURT DOUDEAUVILLE ESTISSAC" << 10.58 << 57.6;
        // A bold W is 0.944 em, 2.66 mm at 8 pt. Forty-three of them and the ellipsis take about
        // 117.4 mm of the 119.9 mm between 57.6 and 177.48 mm; one more would need 120.0 mm.
        QTest::newRow("wider even at 8 pt: cut and marked")
            << "QRLabel2" << QString(80, QChar('W')) << QString(43, QChar('W')) + "…" << 8.0
            << 57.6;
        QTest::newRow("32,767 characters without a blank: cut and marked")
            << "QRLabel2" << QString(32767, QChar('W')) << QString(43, QChar('W')) + "…" << 8.0
            << 57.6;
        // J and e are both 0.556 em wide in bold, 1.57 mm at 8 pt. Seventy letters and the
        // ellipsis take about 112.7 mm of the 114.0 mm available, and another e would not fit.
        QTest::newRow("first name of 32,767 characters: cut and marked")
            << "QRLabel3"
            << "J" + QString(32766, QChar('e')) << "J" + QString(69, QChar('e')) + "…" << 8.0
            << 63.5;
        // A tab, a line feed and a character without a glyph each become one blank, so the name
        // stays on a single line.
        QTest::newRow("control characters as blanks")
            << "QRLabel3" << QString("Anne\tMarie\nLouise") + QChar(1) + "Jo"
            << "Anne Marie Louise Jo" << 12.0 << 63.5;
    }

    void namesPrintWholeOrMarkedShort()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QFETCH(double, points);
        QFETCH(double, leftmost);
        // The row's text replaces one of the two names; the other keeps its sample value and is
        // looked for at the end.
        const bool surname = label == "QRLabel2";
        const QVector<Word> words =
            wordsOf(sheetSnapshot(surname ? text : "CORPOREL", surname ? "Alvenir" : text,
                                  "17/08/1972", "20/12/2026", 170, 65));
        const QRectF box = boxOf(label.toLatin1());
        const QRectF row(0, box.top() - 1, 210, box.height() + 2);
        QStringList onRow;
        QRectF at;
        // The caption's ink ends 3 mm before leftmost, so asking for a right edge beyond leftmost
        // - 1 drops the caption while keeping a name that starts too far left, which the check
        // below then reports.
        for (const Word &w : words)
            if (row.contains(w.mm.center()) && w.mm.right() > leftmost - 1) {
                onRow.append(w.text);
                at = at.isNull() ? w.mm : at.united(w.mm);
            }
        QCOMPARE(onRow.join(' '), printed);
        const auto where = QString("at %1 - %2 mm").arg(at.left()).arg(at.right());
        QVERIFY2(qAbs(at.right() - box.right()) <= 0.3, qPrintable(where));
        QVERIFY2(at.left() >= leftmost - 0.05, qPrintable(where));
        // pdftotext gives a word the height of its font.
        const double fullHeight = pdfpage::find(m_sampleWords, "CORPOREL").first().height();
        // Word height grows in proportion to the font size, so the ratio to the 12 pt sample gives
        // the printed size: two thirds of its height means 8 pt.
        const double size = 12.0 * at.height() / fullHeight;
        QVERIFY2(qAbs(size - points) <= 0.05, qPrintable(QString("%1 pt").arg(size)));
        // Still on its caption's line, and the other names as they were.
        QVERIFY2(at.bottom() <= box.bottom() + 0.1 && at.bottom() >= box.bottom() - 1.0,
                 qPrintable(where));
        QCOMPARE(pdfpage::find(words, "17/08/1972").size(), 1);
        QCOMPARE(pdfpage::find(words, surname ? "Alvenir" : "CORPOREL").size(), 1);
    }

    void valueLabelsNameTheirTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("surname") << "nom"
                                 << "N";
        QTest::newRow("first name") << "prenom"
                                    << "P";
        QTest::newRow("birth") << "naissance"
                               << "B";
        QTest::newRow("examination") << "examen"
                                     << "E";
        QTest::newRow("body mass index") << "imc"
                                         << "I";
        QTest::newRow("Boyd") << "boyd"
                              << "1";
        QTest::newRow("DuBois") << "dubois"
                                << "2";
        QTest::newRow("Gehan") << "gehan"
                               << "3";
        QTest::newRow("Haycock") << "haycock"
                                 << "4";
        QTest::newRow("Mosteller") << "mosteller"
                                   << "5";
        QTest::newRow("height") << "taille"
                                << "T";
        QTest::newRow("weight") << "poids"
                                << "W";
    }

    void valueLabelsNameTheirTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        // Every field holds a different text, so two fields mixed up in fieldText() cannot go
        // unnoticed. The initialiser relies on the declaration order of SheetValues.
        const SheetValues values{"N", "P", "B", "E", "I", "1", "2", "3", "4", "5", "T", "W"};
        QCOMPARE(TQRLabel::fieldText(values, field), text);
    }

    // Field names are matched with their case: "nom" is known, "Nom" is not. The exception makes a
    // wrong name in the form show itself, where an empty text would look like a blank value.
    void misspeltFieldIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TQRLabel::fieldText(SheetValues(), QStringLiteral("Nom")));
    }

    void itemsDrawInTheirOrder()
    {
        // The order the form gives: in the formula rows the unit after the value, in the body
        // mass index row the value after the unit; the units write on a transparent ground.
        TQuickReportImage sheet;
        const QList<ReportItem *> items = sheet.bands().first()->items();
        // The count is fixed, so adding an item to the form or removing one means changing this
        // number too.
        QCOMPARE(items.size(), 40);
        // Gives an item's place in the band's list by its object name; a smaller index is drawn
        // earlier and so lies underneath.
        const auto at = [&items](const char *name) {
            for (int i = 0; i < items.size(); ++i)
                if (items[i]->objectName() == QLatin1String(name))
                    return i;
            return -1;
        };
        QVERIFY(at("QRLabel8") < at("QRLabel35"));
        QVERIFY(at("QRLabel6") < at("QRLabel28"));
        QVERIFY(at("QRLabel33") < at("QRLabel34"));
        QVERIFY(at("QRLabel26") < at("QRImage2"));
        QCOMPARE(sheet.ReportTitle(), QStringLiteral(" Aperçu avant impression"));
    }
};

MENSOLIN_TEST_MAIN(TestImpressionSheet)
#include "tst_impression_sheet.moc"
