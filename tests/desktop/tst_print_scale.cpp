// The printed page does not depend on the screen's scale factor: the installed program's Print
// command, answered "Oui", sends the same page from a window at QT_SCALE_FACTOR 2 as from one at 1,
// word for word and pixel for pixel, the copy of the on-screen chart included (a copy grabbed from
// the screen at the device pixel ratio would differ).

#include "tests/support/Ink.h"
#include "tests/support/PdfPage.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"
#include "tests/support/X11Session.h"

class TestPrintScale : public QObject {
    Q_OBJECT
private:
    X11Session m_session;
    QString m_pdf[2];
    QString m_longNamePdf;

    // Print icon, "Oui", and the document that reaches the queue; `surname` typed first into
    // the surname's field when it is given.
    QString printAt(int scale, const QString &surname = QString())
    {
        if (!m_session.start(scale))
            return {};
        // The window really is at that scale, or the comparison would prove nothing.
        if (m_session.geometry(m_session.windows().value(0)).size() != QSize(769, 566) * scale)
            return {};
        if (!surname.isEmpty()) {
            m_session.click(m_session.controlOnScreen("EditNOM", scale).center());
            m_session.key(m_session.windows().value(0), "ctrl+a");
            m_session.type(m_session.windows().value(0), surname);
        }
        return m_session.print(scale);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));
        for (int scale : {1, 2}) {
            m_pdf[scale - 1] = printAt(scale);
            QVERIFY2(!m_pdf[scale - 1].isEmpty(),
                     qPrintable(QString("no page printed at scale %1").arg(scale)));
            m_session.stop();
        }
        m_longNamePdf = printAt(1, "de la rochefoucauld-liancourt");
        m_session.stop();
        QVERIFY2(!m_longNamePdf.isEmpty(), "no page printed with the long surname");
    }

    void pageCarriesTheWholeTexts()
    {
        const auto words = pdfpage::words(m_longNamePdf);
        // The surname as the field holds it, capitals included, on its line after "Nom".
        QCOMPARE(pdfpage::wordsIn(words, QRectF(45, 53.5, 135, 6)),
                 QStringList({"Nom", "DE", "LA", "ROCHEFOUCAULD-LIANCOURT"}));
        // 170 cm and 65 kg, as the window opens.
        for (const QString &text : reference::results170x65) {
            const QVector<QRectF> found = pdfpage::find(words, text);
            QVERIFY2(found.size() == 1 && found.first().left() > 100, qPrintable(text));
        }
    }

    void sameWordsInSamePlaces()
    {
        const auto words1 = pdfpage::words(m_pdf[0]), words2 = pdfpage::words(m_pdf[1]);
        QVERIFY(!words1.isEmpty());
        QCOMPARE(words2.size(), words1.size());
        for (qsizetype i = 0; i < words1.size(); ++i) {
            QCOMPARE(words2[i].text, words1[i].text);
            QVERIFY2(std::abs(words2[i].mm.left() - words1[i].mm.left()) < 0.01 &&
                         std::abs(words2[i].mm.top() - words1[i].mm.top()) < 0.01,
                     qPrintable(words1[i].text));
        }
    }

    void samePixels()
    {
        QTemporaryDir dir;
        for (int i : {0, 1})
            QCOMPARE(runTool("pdftoppm", {"-r", "100", "-png", "-singlefile", m_pdf[i],
                                          dir.filePath(QString::number(i))})
                         .exitCode,
                     0);
        const QImage page1(dir.filePath("0.png")), page2(dir.filePath("1.png"));
        QVERIFY(!page1.isNull());
        QCOMPARE(page2.size(), page1.size());
        QCOMPARE(differingPixels(page1, page2), 0);
    }
};

MENSOLIN_TEST_MAIN(TestPrintScale)
#include "tst_print_scale.moc"
