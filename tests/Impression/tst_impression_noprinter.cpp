// With no default printer - a scheduler that has no queue at all - a print does nothing: no
// job, no file, no message, no window.

#include "Impression/TQuickReportImage.h"
#include "SheetSnapshot.h"
#include "TestMain.h"
#include "support/PdfPage.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>

class TestImpressionNoPrinter : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_empty;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_empty = m_tmp.filePath("cups-empty");
        const QString script = qEnvironmentVariable("MENSOLIN_SCRIPTS") + "/cups.sh";
        QVERIFY(!pdfpage::run(script, {"start", m_empty, "empty"}).isNull());
        // Before anything in this process has asked the printing system.
        qputenv("CUPS_SERVER", QFile::encodeName(m_empty + "/sock"));
    }

    void cleanupTestCase()
    {
        pdfpage::run(qEnvironmentVariable("MENSOLIN_SCRIPTS") + "/cups.sh", {"stop", m_empty});
    }

    void printWithoutDefaultPrinterDoesNothingVisible()
    {
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        TQuickReportImage sheet;
        QDir::setCurrent(m_tmp.path());
        const QStringList filesBefore = QDir(m_tmp.path()).entryList(QDir::Files);
        sheet.Print(SheetSnapshot("CORPOREL", "Alvenir", "17/08/1972", "20/12/2026", 170, 65));

        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(QDir(m_tmp.path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(QString::fromUtf8(pdfpage::run("lpstat", {"-W", "all", "-o"})), QString());
    }
};

MENSOLIN_TEST_MAIN(TestImpressionNoPrinter)
#include "tst_impression_noprinter.moc"
