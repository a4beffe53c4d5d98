// With no default printer - a scheduler that has no queue at all - a print updates the ten
// items and does nothing else: no job, no file, no message.

#include "Graphics.h"
#include "MainChartFixture.h"
#include "TQRLabel.h"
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
        MainChartFixture main;
        main.compute(170, 65);
        TQuickReportImage sheet;
        const SheetValues v = main.values("CORPOREL", "Alvenir", "17/08/1972", "20/12/2026");
        QDir::setCurrent(m_tmp.path());
        const QStringList filesBefore = QDir(m_tmp.path()).entryList(QDir::Files);
        sheet.PrintSheet(v, main.chart);

        QCOMPARE(sheet.label("QRLabel2")->caption(), v.nom);
        QCOMPARE(sheet.label("QRLabel5")->caption(), v.examen);
        QCOMPARE(sheet.label("QRLabel34")->caption(), v.imc);
        QCOMPARE(sheet.label("QRLabel6")->caption(), v.mosteller);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(QDir(m_tmp.path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(QString::fromUtf8(pdfpage::run("lpstat", {"-W", "all", "-o"})), QString());
        QCOMPARE(main.chart->color(), ColorToQColor(3755341));
    }
};

MENSOLIN_TEST_MAIN(TestImpressionNoPrinter)
#include "tst_impression_noprinter.moc"
