// The installed program, started by its menu entry's command on a real X server: its window at
// scale factors 1 and 2, its pictures drawn for the screen's pixels rather than enlarged, the
// confirmation box answered from the keyboard, and a print with no printer to take it.

#include "../reliability/PrivateCups.h"
#include "TestMain.h"
#include "X11Session.h"

#include "Graphics.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
// Mean absolute difference per channel between two images of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// The picture drawn at `pixels` over the window's ground colour.
QImage rendered(const QString &picture, const QSize &pixels, const QColor &ground)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(picture).render(&painter, QRectF(QPointF(0, 0), pixels));
    return image;
}
} // namespace

class TestDesktopX11 : public QObject {
    Q_OBJECT
private:
    X11Session m_session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString error;
        QVERIFY2(m_session.install(&error), qPrintable(error));
    }
    void cleanup() { m_session.stop(); }

    void mainWindow_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale factor 1") << 1;
        QTest::newRow("scale factor 2") << 2;
    }
    // The window is its design size times the scale factor, centred on the 1280 x 1024 screen.
    void mainWindow()
    {
        QFETCH(int, scale);
        QVERIFY(m_session.start(scale));
        const QRect window = m_session.geometry(m_session.windows().value(0));
        QCOMPARE(window.size(), QSize(769, 566) * scale);
        QVERIFY2(
            std::abs(window.center().x() - 640) <= 1 && std::abs(window.center().y() - 512) <= 1,
            qPrintable(QString("centre %1,%2").arg(window.center().x()).arg(window.center().y())));
    }

    // At scale 2 each command icon on screen matches its picture drawn at 96 x 96, not the 48 x 48
    // drawing enlarged: an icon cached as a pixmap at scale 1 shows soft edges and fails here.
    void crispIcons_data()
    {
        QTest::addColumn<QString>("icon");
        for (const char *name : {"Image5", "Image10", "Image11", "Image2", "Image7"})
            QTest::newRow(name) << name;
    }
    void crispIcons()
    {
        QFETCH(QString, icon);
        QVERIFY(m_session.start(2));
        Tprogramform form;
        const auto *image = form.findChild<TImage *>(icon);
        QVERIFY(image);
        const QRect area = m_session.controlOnScreen(qPrintable(icon), 2);
        QVERIFY(QRect(0, 0, 1280, 1024).contains(area));
        const QColor ground = ColorToQColor(3755341);
        const QImage crisp = rendered(image->picture(), area.size(), ground);
        const QImage enlarged =
            rendered(image->picture(), area.size() / 2, ground)
                .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QTRY_VERIFY_WITH_TIMEOUT(meanDifference(m_session.screenshot(area), crisp) < 2.0, 5000);
        const QImage shot = m_session.screenshot(area);
        const double toCrisp = meanDifference(shot, crisp),
                     toEnlarged = meanDifference(shot, enlarged);
        qInfo("%s: mean difference to the 96 px drawing %.3f, to the enlarged 48 px drawing %.3f",
              qPrintable(icon), toCrisp, toEnlarged);
        QVERIFY2(toCrisp * 3 < toEnlarged,
                 qPrintable(QString("difference to the 96 px drawing %1, to the "
                                    "enlarged 48 px drawing %2")
                                .arg(toCrisp)
                                .arg(toEnlarged)));
    }

    // The Quit question from the Quit icon, answered by keys: Escape and N say no, Enter and O yes.
    void quitQuestionKeys_data()
    {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<bool>("quits");
        QTest::newRow("Escape answers Non") << "Escape" << false;
        QTest::newRow("access key N answers Non") << "n" << false;
        QTest::newRow("Alt+N answers Non") << "alt+n" << false;
        QTest::newRow("Enter answers Oui, the default") << "Return" << true;
        QTest::newRow("access key O answers Oui") << "o" << true;
        QTest::newRow("Alt+O answers Oui") << "alt+o" << true;
    }
    void quitQuestionKeys()
    {
        QFETCH(QString, keysym);
        QFETCH(bool, quits);
        QVERIFY(m_session.start(1));
        m_session.click(m_session.controlOnScreen("Image8", 1).center());
        QVERIFY2(m_session.waitForWindows(2), "the Quit question did not open");
        m_session.key(m_session.windows().value(1), keysym);
        if (quits) {
            QVERIFY(m_session.process()->waitForFinished(10000));
            QCOMPARE(m_session.process()->exitStatus(), QProcess::NormalExit);
            QCOMPARE(m_session.process()->exitCode(), 0);
        } else {
            QVERIFY2(m_session.waitForWindows(1), "the question is still open");
            QCOMPARE(m_session.process()->state(), QProcess::Running);
        }
    }

    // Print answered Oui with no printer to send the sheet to: a second box says so (Non here),
    // and the program goes on - its Quit question still opens.
    void printWithoutPrinter_data()
    {
        QTest::addColumn<bool>("scheduler");
        QTest::newRow("scheduler without any queue") << true;
        QTest::newRow("no scheduler running") << false;
    }
    void printWithoutPrinter()
    {
        QFETCH(bool, scheduler);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        PrivateCups cups(tmp.filePath("cups"));
        if (scheduler)
            QVERIFY(cups.start("empty"));
        QProcessEnvironment env;
        env.insert("CUPS_SERVER", tmp.filePath("cups/sock"));
        QVERIFY(m_session.start(1, env));

        m_session.click(m_session.controlOnScreen("Image11", 1).center());
        QVERIFY2(m_session.waitForWindows(2), "the Print question did not open");
        const QString printQuestion = m_session.windows().value(1);
        m_session.key(printQuestion, "Return");
        QString unprinted;
        for (int i = 0; i < 100 && unprinted.isEmpty(); ++i) {
            const QStringList shown = m_session.windows();
            if (shown.size() == 2 && shown.value(1) != printQuestion)
                unprinted = shown.value(1);
            else
                QThread::msleep(100);
        }
        QVERIFY2(!unprinted.isEmpty(), "no box said that nothing was printed");
        m_session.key(unprinted, "Escape");
        QVERIFY2(m_session.waitForWindows(1), "the box is still open");
        QCOMPARE(m_session.process()->state(), QProcess::Running);

        m_session.click(m_session.controlOnScreen("Image8", 1).center());
        QVERIFY2(m_session.waitForWindows(2), "the Quit question did not open");
        m_session.key(m_session.windows().value(1), "Escape");
        QVERIFY(m_session.waitForWindows(1));
        QCOMPARE(m_session.process()->state(), QProcess::Running);
    }
};

MENSOLIN_TEST_MAIN(TestDesktopX11)
#include "tst_desktop_x11.moc"
