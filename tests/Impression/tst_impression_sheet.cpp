// The sheet's pieces without a printer: how a text item breaks and places its lines, and how a
// data request copies the main chart onto the sheet.

#include "Graphics.h"
#include "MainChartFixture.h"
#include "TQRBand.h"
#include "TQRChart.h"
#include "TQRDBChart.h"
#include "TQRLabel.h"
#include "TestMain.h"

#include <QFontMetricsF>
#include <QPointer>

Q_DECLARE_METATYPE(QVector<TQRLabel::Line>)

namespace {

QFont unitFont()
{
    QFont f("Arial");
    f.setPixelSize(400);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double advance(const QString &s) { return QFontMetricsF(unitFont()).horizontalAdvance(s); }

} // namespace

class TestImpressionSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesBreakAndFitTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("widthOf"); // the box is a little wider than this text
        QTest::addColumn<double>("heightInLines");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits on one line")
            << "Nom" << true << "Nom de famille" << 1.2 << QStringList{"Nom"};
        QTest::newRow("empty text writes nothing") << "" << true << "Nom" << 1.2 << QStringList{};
        QTest::newRow("broken at word boundaries")
            << "DE LA ROCHE" << true << "DE LA RO" << 3.0 << QStringList{"DE LA", "ROCHE"};
        QTest::newRow("word wider than the box broken between characters")
            << "WWWWWWWW" << true << "WWW" << 3.0 << QStringList{"WWW", "WWW", "WW"};
        QTest::newRow("a number is one word, not broken at its comma")
            << "1,7617946" << true << "1,76179" << 3.0 << QStringList{"1,76179", "46"};
        QTest::newRow("leading blanks kept, blanks at the wrap dropped")
            << "  AB  CD" << true << "  AB C" << 3.0 << QStringList{"  AB", "CD"};
        QTest::newRow("only lines wholly inside the height")
            << "DE LA ROCHE" << true << "DE LA RO" << 1.9 << QStringList{"DE LA"};
        QTest::newRow("box lower than a line writes nothing")
            << "Nom" << true << "Nom" << 0.9 << QStringList{};
        QTest::newRow("hard line breaks")
            << "a\nb\r\nc" << true << "abc" << 3.0 << QStringList{"a", "b", "c"};
        QTest::newRow("markup and accelerators stay plain text")
            << "<b>A&amp;B</b> &Nom" << true << "<b>A&amp;B</b> &Nom" << 1.2
            << QStringList{"<b>A&amp;B</b> &Nom"};
        QTest::newRow("without word wrap one line per hard line")
            << "DE LA ROCHE" << false << "DE" << 3.0 << QStringList{"DE LA ROCHE"};
    }

    void linesBreakAndFitTheBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, wordWrap);
        QFETCH(QString, widthOf);
        QFETCH(double, heightInLines);
        QFETCH(QStringList, lines);
        const QFontMetricsF fm(unitFont());
        const QSizeF box(advance(widthOf) + 1, fm.height() * heightInLines);
        QStringList got;
        for (const TQRLabel::Line &l :
             TQRLabel::layoutLines(text, unitFont(), box, Qt::AlignLeft, wordWrap))
            got.append(l.text);
        QCOMPARE(got.join("|"), lines.join("|"));
    }

    void linesStandAsAligned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("left") << "Nom" << int(Qt::AlignLeft) << "Nom";
        QTest::newRow("right, trailing blanks of the text count")
            << "  /  /    " << int(Qt::AlignRight) << "  /  /    ";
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
        const QSizeF box(advance("ROCHEFOUCAULD LIA"), fm.height() * 2.5);
        const auto lines =
            TQRLabel::layoutLines(text, unitFont(), box, Qt::Alignment(alignment), true);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first().text, firstLine);
        const double width = advance(firstLine);
        const double expectedX = alignment == Qt::AlignRight     ? box.width() - width
                                 : alignment == Qt::AlignHCenter ? (box.width() - width) / 2
                                                                 : 0;
        QVERIFY2(qAbs(lines.first().baseline.x() - expectedX) < 0.5,
                 qPrintable(QString::number(lines.first().baseline.x())));
        QVERIFY(qAbs(lines.first().baseline.y() - fm.ascent()) < 0.5);
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(qAbs(lines[i].baseline.y() - lines[i - 1].baseline.y() - fm.height()) < 0.5);
    }

    void paperFontIsThePointSizeOnPaper_data()
    {
        QTest::addColumn<QString>("name");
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
        TQuickReportImage sheet;
        const QFont f = sheet.label(name.toLatin1())->paperFont();
        QVERIFY(qAbs(f.pixelSize() / TQRPrintable::kTextUnitsPerMm - emMm) < 0.01);
        QCOMPARE(f.bold(), bold);
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    }

    void chartCopyReplacesTheSheetsSeries()
    {
        MainChartFixture main;
        main.compute(170, 65);
        TQuickReportImage sheet;
        TQRDBChart *copy = sheet.QRDBChart1();
        QObject staleOwner;
        QPointer<TBarSeries> stale1 = new TBarSeries(&staleOwner);
        QPointer<TBarSeries> stale2 = new TBarSeries(&staleOwner);
        stale1->setParentChart(copy);
        stale2->setParentChart(copy);

        CopyChartToReport(main.chart, sheet.QRChart1());
        QVERIFY(stale1.isNull() && stale2.isNull());
        QCOMPARE(copy->SeriesCount(), 1);
        QCOMPARE(copy->settings(), main.chart->settings());
        TBarSeries *clone = copy->Series(0);
        QVERIFY(clone != main.series);
        QCOMPARE(clone->parent(), &main.owner);
        QCOMPARE(clone->settings(), main.series->settings());
        QCOMPARE(clone->Count(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(clone->Point(i).value, main.series->Point(i).value);
            QCOMPARE(clone->Point(i).label, main.series->Point(i).label);
            QCOMPARE(clone->Point(i).color, main.series->Point(i).color);
        }
        // The main chart keeps its own series.
        QCOMPARE(main.chart->SeriesCount(), 1);
        QCOMPARE(main.chart->Series(0), main.series);
    }

    void dataRequestCopiesThePaperColoursAndRestoresTheMainChart()
    {
        MainChartFixture main;
        main.compute(170, 65);
        TQuickReportImage sheet;
        sheet.setMainChart(main.chart);
        for (int request = 0; request < 2; ++request) {
            bool moreData = request == 0;
            sheet.OnNeedData(&sheet, moreData);
            QCOMPARE(moreData, request == 0);
            QCOMPARE(sheet.QRDBChart1()->SeriesCount(), 1);
            QCOMPARE(sheet.QRDBChart1()->color(), ColorToQColor(16777215));
            QCOMPARE(sheet.QRDBChart1()->bottomAxisLabelsColor(), ColorToQColor(0));
            QCOMPARE(main.chart->color(), ColorToQColor(3755341));
            QCOMPARE(main.chart->bottomAxisLabelsColor(), ColorToQColor(16777215));
        }
    }

    void itemsDrawInTheirOrder()
    {
        // Where boxes share a pixel column the later item wins: in the formula rows the unit
        // after the value, in the body mass index row the value after the unit.
        TQuickReportImage sheet;
        const QList<TQRPrintable *> items = sheet.bands().first()->items();
        QCOMPARE(items.size(), 34);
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
