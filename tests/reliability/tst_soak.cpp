// Soak: 10,000 Computes through the Compute icon with changing heights and weights, then 1,000
// prints of the sheet to a PDF file, each from a snapshot of the main window's bars. The heap the
// program holds may grow by less than 1 MB over the run (measured after a warm-up, so that fonts,
// glyph caches and the PDF engine's first allocations are not counted), and the main window
// still shows the last Compute's five bars.

#include "printer/PrinterError.h"
#include "core/ResultsChartModel.h"
#include "printer/ReportPrinter.h"
#include "tests/support/Program.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <malloc.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; glibc's does not see its allocator.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes of heap in use, as the allocator that serves this build counts them.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

// Keeps the document it is handed in a file, as a PDF queue would.
class PdfFilePrinter : public ReportPrinter {
public:
    explicit PdfFilePrinter(const QString &path) : m_path(path) {}
    QString name() const override { return m_path; }
    void submit(const QString &, const QByteArray &pdf, int, std::chrono::milliseconds,
                const std::atomic_bool &) override
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            throw PrinterError(file.errorString().toStdString());
    }

private:
    QString m_path;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    void compute(int i)
    {
        program::windows().programform->EDITTAILLE->setValue(30 + i % 221);
        program::windows().programform->EDITPOIDS->setValue(1 + (i * 7) % 200);
        QTest::mouseClick(program::windows().programform->windowHandle(), Qt::LeftButton,
                          Qt::NoModifier,
                          program::windows().programform->Image10->geometry().center());
    }

    void print(const std::shared_ptr<ReportPrinter> &printer, int i)
    {
        PrintSnapshot snapshot;
        snapshot.values.name = QStringLiteral("PATIENT %1").arg(i);
        snapshot.bars = program::windows().programform->Chart1->bars();
        program::windows().QuickReportImage()->printTo(printer, snapshot);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        program::start();
        QVERIFY(QTest::qWaitForWindowExposed(program::windows().programform));
    }

    void computesAndPrintsHoldTheirMemory()
    {
        const auto printer = std::make_shared<PdfFilePrinter>(m_tmp.filePath("soak.pdf"));
        for (int i = 0; i < 200; ++i)
            compute(i);
        for (int i = 0; i < 20; ++i)
            print(printer, i);
        const qint64 before = heapInUse();

        for (int i = 0; i < 10000; ++i)
            compute(i);
        const qint64 afterComputes = heapInUse();
        for (int i = 0; i < 1000; ++i)
            print(printer, i);
        const qint64 after = heapInUse();
        std::fprintf(stderr,
                     "soak: heap %lld bytes before, %+lld after 10000 computes, %+lld after "
                     "1000 prints\n",
                     before, afterComputes - before, after - before);

        // The last compute's results and bars are shown.
        const auto m = program::computed(30 + 9999 % 221, 1 + (9999 * 7) % 200);
        QVERIFY(m);
        QCOMPARE(program::shownResults(), program::resultTexts(*m));
        QCOMPARE(program::windows().programform->Chart1->bars(), resultsChartBars(*m));
        QVERIFY2(after - before < 1024 * 1024,
                 qPrintable(QStringLiteral("heap grew by %1 bytes").arg(after - before)));
    }
};

MENSOLIN_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
