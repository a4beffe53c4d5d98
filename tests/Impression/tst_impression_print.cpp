// The result sheet printed through a private CUPS scheduler whose default queue keeps Qt's PDF:
// the job, the page, the texts at their millimetres, the chart on white, and the cases a
// clinician meets (two patients in a row, a print right after New, an over-long surname, a
// refused job).

#include "EPrinterError.h"
#include "Graphics.h"
#include "MainChartFixture.h"
#include "TQRDBChart.h"
#include "TQRLabel.h"
#include "TestMain.h"
#include "support/PdfPage.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QUrl>

using pdfpage::Word;

namespace {

const QString kSurnameLong = QStringLiteral("DE LA ROCHEFOUCAULD-LIANCOURT DOUDEAUVILLE");

struct Job {
    int id = 0;
    QString pdf;
};

// What a one-line box shows of a text without blanks: the longest start that fits its width in
// 12 pt bold (a result text has 15 significant digits; its box holds fewer).
QString fittingStart(const QString &word, double widthMm)
{
    QFont bold("Arial");
    bold.setBold(true);
    bold.setPixelSize(4233); // 12 pt in thousandths of a millimetre
    bold.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(bold);
    qsizetype n = word.size();
    while (n > 1 && fm.horizontalAdvance(word.left(n)) / 1000.0 > widthMm)
        --n;
    return word.left(n);
}

QString cupsDir() { return qEnvironmentVariable("MENSOLIN_TESTENV") + "/cups"; }

QString jobsDir() { return cupsDir() + "/jobs"; }

QStringList jobFiles() { return pdfpage::jobs(jobsDir()); }

} // namespace

class TestImpressionPrint : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    MainChartFixture m_main;
    TQuickReportImage m_sheet;
    Job m_sample;
    QVector<Word> m_sampleWords;
    SheetValues m_sampleValues;

    // Prints the sheet and waits for the scheduler to hand the document to the queue's backend.
    bool print(const SheetValues &values, Job &job)
    {
        const QStringList before = jobFiles();
        m_sheet.PrintSheet(values, m_main.chart);
        const QString pdf = pdfpage::waitForNewJob(jobsDir(), before, 400);
        if (pdf.isEmpty())
            return false;
        job.id = QFileInfo(pdf).baseName().toInt();
        job.pdf = pdf;
        return true;
    }

    // The job's name as the scheduler records it.
    QString jobName(int id) const
    {
        const QString uri =
            "ipp://" + QUrl::toPercentEncoding(cupsDir() + "/sock") + "/printers/MensolinPDF";
        const QString out = QString::fromUtf8(
            pdfpage::run("ipptool", {"-tv", "-d", QStringLiteral("job_id=%1").arg(id), uri,
                                     m_tmp.filePath("get-job.test")}));
        const QRegularExpression re("^\\s*job-name \\([^)]*\\) = (.*)$",
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(out);
        return m.hasMatch() ? m.captured(1) : QString("(no job-name in: %1)").arg(out);
    }

    // The box of an item of the sheet, for the places a test looks into.
    QRectF boxOf(const char *name) const { return m_sheet.label(name)->box(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QFile test(m_tmp.filePath("get-job.test"));
        QVERIFY(test.open(QIODevice::WriteOnly));
        test.write("{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                   " ATTR charset attributes-charset utf-8\n"
                   " ATTR naturalLanguage attributes-natural-language en\n"
                   " ATTR uri printer-uri $uri\n ATTR integer job-id $job_id\n"
                   " ATTR name requesting-user-name $user\n"
                   " ATTR keyword requested-attributes job-name\n}\n");
        test.close();

        // Qt finds the private scheduler's default queue through CUPS_SERVER alone.
        QVERIFY(!qEnvironmentVariable("CUPS_SERVER").isEmpty());
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        QVERIFY(!info.isNull());
        QCOMPARE(info.printerName(), QStringLiteral("MensolinPDF"));

        m_main.compute(170, 65);
        m_sampleValues = m_main.values("CORPOREL", "Alvenir", "17/08/1972", "20/12/2026");
        QVERIFY(print(m_sampleValues, m_sample));
        m_sampleWords = pdfpage::words(m_sample.pdf);
        QVERIFY(!m_sampleWords.isEmpty());
    }

    void onePrintIsOneA4PortraitPageNamedAfterTheReport()
    {
        QCOMPARE(jobName(m_sample.id), QStringLiteral(" Aperçu avant impression"));
        QCOMPARE(pdfpage::pageCount(m_sample.pdf), 1);
        const QSizeF page = pdfpage::pageSizeMm(m_sample.pdf);
        QVERIFY2(qAbs(page.width() - 210) < 0.5 && qAbs(page.height() - 297) < 0.5,
                 qPrintable(QString("page %1 x %2 mm").arg(page.width()).arg(page.height())));
    }

    void textsStandAtTheirMillimetres_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("box");
        const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
        const auto row = [](const char *tag, const QString &text, int align, double l, double t,
                            double w, double h) {
            QTest::newRow(tag) << text << align << QRectF(l, t, w, h);
        };
        row("title", "Calcul de la surface corporelle", C, 24.82, 37.25, 173.83, 7.41);
        row("caption surname", "Nom", L, 45.98, 54.19, 53.18, 5.03);
        row("caption first name", "Prénom", L, 45.98, 60.54, 53.18, 5.03);
        row("caption birth", "Date de naissance", L, 45.98, 66.89, 53.18, 5.03);
        row("caption examination", "Date de l' examen", L, 45.98, 73.24, 53.18, 5.03);
        row("heading bmi", "Index de masse corporelle", L, 45.98, 183.30, 54.77, 5.29);
        row("heading surface", "Surface corporelle", L, 45.98, 190.45, 54.77, 5.29);
        row("caption Boyd", "Formule de BOYD", L, 45.98, 202.35, 53.18, 5.03);
        row("caption DuBois", "Formule de DUBOIS", L, 45.98, 208.70, 53.18, 5.03);
        row("caption Gehan", "Formule de GEHAN et GEORGE", L, 45.98, 215.05, 65.35, 5.03);
        row("caption Haycock", "Formule de HAYCOCK", L, 45.98, 221.40, 53.18, 5.03);
        row("caption Mosteller", "Formule de MOSTELLER", L, 45.98, 227.75, 53.18, 5.03);
        row("unit bmi", "kg/m2", R, 162.40, 183.30, 15.08, 5.29);
        row("unit Boyd", "m2", R, 162.40, 202.35, 15.08, 5.29);
        row("unit DuBois", "m2", R, 162.40, 208.70, 15.08, 5.29);
        row("unit Gehan", "m2", R, 162.40, 215.05, 15.08, 5.29);
        row("unit Haycock", "m2", R, 162.40, 221.40, 15.08, 5.29);
        row("unit Mosteller", "m2", R, 162.40, 227.75, 15.08, 5.29);
        const SheetValues &v = m_sampleValues;
        const auto value = [&row, R](const char *tag, const QString &text, double l, double t,
                                     double w) {
            row(tag, fittingStart(text, w), R, l, t, w, 5.29);
        };
        value("value surname", v.nom, 124.30, 54.19, 53.18);
        value("value first name", v.prenom, 124.30, 60.54, 53.18);
        value("value birth", v.naissance, 124.30, 66.89, 53.18);
        value("value examination", v.examen, 124.30, 73.24, 53.18);
        value("value bmi", v.imc, 145.47, 183.30, 17.20);
        value("value Boyd", v.boyd, 132.77, 202.35, 29.90);
        value("value DuBois", v.dubois, 132.77, 208.70, 29.90);
        value("value Gehan", v.gehan, 132.77, 215.05, 29.90);
        value("value Haycock", v.haycock, 132.77, 221.40, 29.90);
        value("value Mosteller", v.mosteller, 132.77, 227.75, 29.90);
    }

    void textsStandAtTheirMillimetres()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QRectF, box);
        QVERIFY(!text.isEmpty());
        const QVector<QRectF> found = pdfpage::find(m_sampleWords, text);
        QVERIFY2(!found.isEmpty(), qPrintable("not on the page: " + text));
        // Of the places the text stands (the unit "m2" stands five times), the one in this row.
        QRectF at = found.first();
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
        QVERIFY2(at.left() >= box.left() - 0.05 && at.right() <= box.right() + 0.05,
                 qPrintable(where));
    }

    void footerLinesAreCentredUnderTheChart()
    {
        for (const char *name : {"QRLabel11", "QRLabel13"}) {
            TQRLabel *l = m_sheet.label(name);
            QVERIFY(!l->caption().isEmpty());
            const QVector<QRectF> found = pdfpage::find(m_sampleWords, l->caption());
            QCOMPARE(found.size(), 1);
            QVERIFY(qAbs(found.first().center().x() - l->box().center().x()) <= 0.3);
            QVERIFY(qAbs(found.first().top() - l->box().top()) <= 0.3);
        }
        QVERIFY(m_sheet.label("QRLabel13")->caption().startsWith("Version 1.0, "));
    }

    void chartShowsTheBarsOnWhite()
    {
        const int dpi = 150;
        const QImage page = pdfpage::picture(m_sample.pdf, dpi, m_tmp.filePath("sample"));
        QVERIFY(!page.isNull());
        const QRectF chart(45.72, 80.64, 131.50, 99.75);
        const double px2 = (dpi / 25.4) * (dpi / 25.4);
        // White to the box's left and top edges, left of and above the bars and marks.
        const QRectF leftEdge(chart.left() + 0.3, chart.top() + 0.3, 4, chart.height() - 0.6);
        const QRectF topEdge(chart.left() + 0.3, chart.top() + 0.3, chart.width() - 0.6, 2);
        for (const QRectF &edge : {leftEdge, topEdge})
            QVERIFY(pdfpage::countColour(page, dpi, edge, Qt::white, 2) >
                    0.98 * edge.width() * edge.height() * px2);
        // Not the main window's background: only anti-aliased mark letters come near it.
        QVERIFY(pdfpage::countColour(page, dpi, chart, ColorToQColor(3755341), 4) <
                0.001 * chart.width() * chart.height() * px2);
        for (const int colour : {168, 33023, 8421631})
            QVERIFY2(pdfpage::countColour(page, dpi, chart, ColorToQColor(colour), 6) > 100,
                     qPrintable(QString("bar colour %1").arg(colour)));
        // The bar labels, black on paper, below the bars.
        const QStringList labels = pdfpage::wordsIn(m_sampleWords, chart);
        for (const char *label : {"BOYD", "DUBOIS", "GEHAN", "HAYCOCK", "MOSTELLER"})
            QVERIFY2(labels.contains(label), qPrintable(labels.join(' ')));
        QVERIFY(pdfpage::countColour(page, dpi, chart, Qt::black, 40) > 50);
        // The side strips frame the page on the left in their own colours.
        QVERIFY(pdfpage::countColour(page, dpi, QRectF(11, 11, 11, 38), ColorToQColor(5158607), 4) >
                0.95 * 11 * 38 * px2);
        QVERIFY(pdfpage::countColour(page, dpi, QRectF(11, 53, 11, 233), ColorToQColor(3755341),
                                     4) > 0.95 * 11 * 233 * px2);
        // And the main chart has its own colours again.
        QCOMPARE(m_main.chart->color(), ColorToQColor(3755341));
        QCOMPARE(m_main.chart->bottomAxisLabelsColor(), ColorToQColor(16777215));
    }

    void twoPrintsEachCarryTheirOwnData()
    {
        struct Patient {
            QString nom;
            int taille, poids;
        };
        const Patient patients[] = {{"DUPONT", 180, 80}, {"MARTIN", 150, 50}};
        QVector<QVector<Word>> pages;
        QVector<SheetValues> sent;
        for (const Patient &p : patients) {
            m_main.compute(p.taille, p.poids);
            sent.append(m_main.values(p.nom, "Jean", "01/02/1960", "20/12/2026"));
            Job job;
            QVERIFY(print(sent.last(), job));
            pages.append(pdfpage::words(job.pdf));
            // The sheet's chart holds fresh clones, never more series than the main chart,
            // owned by the main window and carrying its bars.
            TQRDBChart *copy = m_sheet.QRDBChart1();
            QCOMPARE(copy->SeriesCount(), m_main.chart->SeriesCount());
            QCOMPARE(copy->Series(0)->parent(), &m_main.owner);
            QVERIFY(copy->Series(0) != m_main.series);
            QCOMPARE(copy->Series(0)->Count(), 5);
            QCOMPARE(copy->Series(0)->Point(0).value, m_main.mesure.boyd);
        }
        for (int i = 0; i < 2; ++i) {
            const SheetValues &own = sent[i], &other = sent[1 - i];
            QCOMPARE(pdfpage::find(pages[i], own.nom).size(), 1);
            QCOMPARE(pdfpage::find(pages[i], other.nom).size(), 0);
            for (const double width : {17.20, 29.90}) {
                const QString mine = fittingStart(width < 20 ? own.imc : own.boyd, width);
                const QString theirs = fittingStart(width < 20 ? other.imc : other.boyd, width);
                QVERIFY(mine != theirs);
                QCOMPARE(pdfpage::find(pages[i], mine).size(), 1);
                QCOMPARE(pdfpage::find(pages[i], theirs).size(), 0);
            }
        }
    }

    void printRightAfterNew()
    {
        m_main.clear();
        const QString blank = QStringLiteral("  /  /    ");
        Job job;
        QVERIFY(print({"", "", blank, "20/12/2026", "", "", "", "", "", ""}, job));
        const QVector<Word> words = pdfpage::words(job.pdf);
        // Nothing in the emptied value boxes.
        for (const char *name : {"QRLabel2", "QRLabel3", "QRLabel34", "QRLabel8", "QRLabel10",
                                 "QRLabel12", "QRLabel18", "QRLabel6"})
            QVERIFY2(pdfpage::wordsIn(words, boxOf(name)).isEmpty(), name);
        // The blank date keeps its slashes, right-aligned with its four trailing blanks.
        const QRectF birth = boxOf("QRLabel4");
        QCOMPARE(pdfpage::wordsIn(words, birth), QStringList({"/", "/"}));
        QFont bold("Arial");
        bold.setBold(true);
        bold.setPixelSize(4233); // 12 pt in thousandths of a millimetre
        const double blanks = QFontMetricsF(bold).horizontalAdvance("    ") / 1000.0;
        QRectF lastSlash;
        for (const Word &w : words)
            if (birth.contains(w.mm.center()))
                lastSlash = w.mm;
        QVERIFY2(qAbs(lastSlash.right() - (birth.right() - blanks)) <= 0.3,
                 qPrintable(QString("slash ends at %1 mm").arg(lastSlash.right())));
        QCOMPARE(pdfpage::find(words, "20/12/2026").size(), 1);
        // Five bars at zero, each marked 0.
        const QStringList chartWords = pdfpage::wordsIn(words, QRectF(45.72, 80.64, 131.50, 99.75));
        QCOMPARE(chartWords.count("0"), 5);
    }

    void overLongSurnamePrintsItsFirstLineInItsBox_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::newRow("words") << kSurnameLong;
        QTest::newRow("one word wider than the box") << QString(40, QChar('W'));
    }

    void overLongSurnamePrintsItsFirstLineInItsBox()
    {
        QFETCH(QString, surname);
        m_main.compute(170, 65);
        Job job;
        QVERIFY(print(m_main.values(surname, "Alvenir", "17/08/1972", "20/12/2026"), job));
        const QVector<Word> words = pdfpage::words(job.pdf);
        const QRectF box = boxOf("QRLabel2");
        // Everything on the surname's row right of its caption.
        const QRectF row(box.left() - 30, box.top() - 1, box.width() + 60, box.height() + 2);
        QStringList printed;
        for (const Word &w : words)
            if (row.contains(w.mm.center())) {
                printed.append(w.text);
                QVERIFY2(w.mm.left() >= box.left() - 0.05 && w.mm.right() <= box.right() + 0.05,
                         qPrintable(QString("%1 at %2 - %3 mm")
                                        .arg(w.text)
                                        .arg(w.mm.left())
                                        .arg(w.mm.right())));
                QVERIFY(qAbs(w.mm.top() - box.top()) <= 0.3);
            }
        const QString joined = printed.join(' ');
        QVERIFY2(!joined.isEmpty() && surname.startsWith(joined) && joined.size() < surname.size(),
                 qPrintable(joined));
        // The rest of the surname is nowhere on the page, and the first name is untouched.
        const QString rest = surname.mid(joined.size()).trimmed();
        QCOMPARE(pdfpage::find(words, rest).size(), 0);
        QCOMPARE(pdfpage::find(words, "Alvenir").size(), 1);
    }

    void refusedJobIsAnErrorAndTheChartKeepsItsColours()
    {
        QVERIFY(pdfpage::run("cupsreject", {"MensolinPDF"}).isEmpty());
        const QStringList before = jobFiles();
        QString message;
        try {
            m_sheet.PrintSheet(m_sampleValues, m_main.chart);
        } catch (const EPrinterError &e) {
            message = QString::fromUtf8(e.what());
        }
        pdfpage::run("cupsaccept", {"MensolinPDF"});
        QVERIFY2(message.contains("MensolinPDF"), qPrintable(message));
        // The scheduler's own reason, read from libcups, follows in brackets.
        QVERIFY2(message.contains(" (") && message.endsWith(')'), qPrintable(message));
        QCOMPARE(m_main.chart->color(), ColorToQColor(3755341));
        QCOMPARE(m_main.chart->bottomAxisLabelsColor(), ColorToQColor(16777215));
        QTest::qWait(500);
        QCOMPARE(jobFiles(), before);
    }
};

MENSOLIN_TEST_MAIN(TestImpressionPrint)
#include "tst_impression_print.moc"
