// The printed page does not depend on the screen's scale factor: the sheet printed by a process
// at QT_SCALE_FACTOR 2 is the sheet printed at 1, word for word and pixel for pixel, chart copy
// included (a copy grabbed from the screen at the device pixel ratio would differ).

#include "Impression/PdfPage.h"
#include "Installed.h"
#include "TestMain.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString jobsDir() { return qEnvironmentVariable("MENSOLIN_TESTENV") + "/cups/jobs"; }

// Runs the helper at one scale factor and returns the PDF that reached the queue.
QString printAt(const QString &scale, QString *log)
{
    const QStringList before = QDir(jobsDir()).entryList({"*.pdf"}, QDir::Files);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", scale);
    const ToolRun run = runTool(MENSOLIN_SHEET_PRINTER, {}, env, 120000);
    *log = run.output;
    if (run.exitCode != 0 || !run.output.contains("devicePixelRatio=" + scale + '\n'))
        return {};
    for (int i = 0; i < 400; ++i) {
        for (const QString &f : QDir(jobsDir()).entryList({"*.pdf"}, QDir::Files))
            if (!before.contains(f))
                return jobsDir() + '/' + f;
        QTest::qWait(50);
    }
    *log += "no job reached the queue";
    return {};
}
} // namespace

class TestPrintScale : public QObject {
    Q_OBJECT
private:
    QString m_pdf1, m_pdf2;

private Q_SLOTS:
    void initTestCase()
    {
        QString log;
        m_pdf1 = printAt("1", &log);
        QVERIFY2(!m_pdf1.isEmpty(), qPrintable(log));
        m_pdf2 = printAt("2", &log);
        QVERIFY2(!m_pdf2.isEmpty(), qPrintable(log));
    }

    void sameWordsInSamePlaces()
    {
        const auto words1 = pdfpage::words(m_pdf1), words2 = pdfpage::words(m_pdf2);
        QVERIFY(!words1.isEmpty());
        QCOMPARE(words2.size(), words1.size());
        for (qsizetype i = 0; i < words1.size(); ++i) {
            QCOMPARE(words2[i].text, words1[i].text);
            QVERIFY2(std::abs(words2[i].mm.left() - words1[i].mm.left()) < 0.01
                         && std::abs(words2[i].mm.top() - words1[i].mm.top()) < 0.01,
                     qPrintable(words1[i].text));
        }
    }

    void samePixels()
    {
        QTemporaryDir dir;
        for (const auto &[pdf, name] : {std::pair{m_pdf1, QString("s1")}, std::pair{m_pdf2, QString("s2")}})
            QCOMPARE(runTool("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath(name)}).exitCode, 0);
        const QImage page1(dir.filePath("s1.png")), page2(dir.filePath("s2.png"));
        QVERIFY(!page1.isNull());
        QCOMPARE(page2.size(), page1.size());
        int differing = 0;
        for (int y = 0; y < page1.height(); ++y)
            for (int x = 0; x < page1.width(); ++x)
                differing += page1.pixel(x, y) != page2.pixel(x, y);
        QCOMPARE(differing, 0);
    }
};

MENSOLIN_TEST_MAIN(TestPrintScale)
#include "tst_print_scale.moc"
