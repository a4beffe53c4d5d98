// Results that no longer belong to the height and weight shown, as a clinician meets them in
// the installed program: the weight one down with its arrow and no Compute greys the result
// fields and the chart on the screen; Print, answered "Oui", sends a page that names the height
// and weight its results were computed from; after Compute the sign goes and the page carries
// the new weight with its own results.

#include "kit/TFlatSpinEditInteger.h"
#include "tests/support/Ink.h"
#include "tests/support/PdfPage.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"
#include "tests/support/X11Session.h"

namespace {
} // namespace

class TestResultsX11 : public QObject {
    Q_OBJECT
private:
    X11Session m_session;

    QColor fieldGround(const char *field) const
    {
        const QRect box = m_session.controlOnScreen(field, 1);
        // Inside the border, right of the text's end for any result of the window.
        return m_session.screenshot(QRect(box.right() - 3, box.top() + 3, 1, 1)).pixelColor(0, 0);
    }
    int chartColours() const
    {
        return colouredPixels(m_session.screenshot(m_session.controlOnScreen("Chart1", 1)));
    }
    // The Print icon, "Oui", and the words of the page that reaches the queue.
    QVector<pdfpage::Word> print() const
    {
        const QString pdf = m_session.print();
        return pdf.isEmpty() ? QVector<pdfpage::Word>() : pdfpage::words(pdf);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));
        QVERIFY(m_session.start(1));
    }

    void weightChangedThenPrintedThenComputed()
    {
        QCOMPARE(fieldGround("EDITBOYD"), QColor(255, 255, 255));
        QVERIFY(chartColours() > 10000);

        const QRect poids = m_session.controlOnScreen("EDITPOIDS", 1);
        const QRect down =
            TFlatSpinEditInteger::buttonRect(poids.size(), TFlatSpinEditInteger::Button::Down);
        m_session.click(poids.topLeft() + down.center());
        QTRY_COMPARE(fieldGround("EDITBOYD"), QColor(240, 240, 240));
        QCOMPARE(fieldGround("EDITMOSTELLER"), QColor(240, 240, 240));
        QCOMPARE(chartColours(), 0);

        // The old results, printed with the height and weight they belong to.
        QVector<pdfpage::Word> page = print();
        QVERIFY(!page.isEmpty());
        for (const QString &text :
             {QString("Taille 170 cm"), QString("Poids corporel 65 kg"),
              reference::results170x65[reference::Imc], reference::results170x65[reference::Boyd],
              reference::results170x65[reference::Mosteller]})
            QVERIFY2(pdfpage::find(page, text).size() == 1, qPrintable(text));
        QCOMPARE(pdfpage::find(page, "64").size(), 0);

        m_session.click(m_session.controlOnScreen("Image10", 1).center());
        QTRY_COMPARE(fieldGround("EDITBOYD"), QColor(255, 255, 255));
        QVERIFY(chartColours() > 10000);
        page = print();
        QVERIFY(!page.isEmpty());
        for (const char *text : {"Taille 170 cm", "Poids corporel 64 kg", "22,1453287197232",
                                 "1,74689848294096", "1,73845397472071"})
            QVERIFY2(pdfpage::find(page, text).size() == 1, text);
    }
};

MENSOLIN_TEST_MAIN(TestResultsX11)
#include "tst_results_x11.moc"
