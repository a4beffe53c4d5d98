// The installed program, started by its menu entry's command on a real X server, bare and (a
// second ctest entry) under openbox: its window at scale factors 1 and 2, its pictures drawn for
// the screen's pixels rather than enlarged, the boxes centred on the screen, the formula sheet
// and the about window transient for the main window, what task bars read on the main window,
// the confirmation box answered from the keyboard, and a print with no printer to take it.

#include "tests/support/PrivateCups.h"
#include "tests/support/TestMain.h"
#include "tests/support/X11Session.h"

#include "kit/FontSubstitutes.h"

#include <QMap>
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

// The icons of an X11 _NET_WM_ICON as xprop prints it in decimal ("NAME(CARDINAL) = w, h,
// ARGB..., w, h, ..."), by size.
QMap<int, QImage> icons(const QString &property)
{
    QMap<int, QImage> found;
    const QStringList values = property.section('=', 1).split(',', Qt::SkipEmptyParts);
    qsizetype at = 0;
    while (at + 2 <= values.size()) {
        const int width = values[at].trimmed().toInt(), height = values[at + 1].trimmed().toInt();
        at += 2;
        if (width <= 0 || height <= 0 || at + width * height > values.size())
            break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, values[at++].trimmed().toUInt());
        found.insert(width, image);
    }
    return found;
}

// Mean absolute difference per channel, alpha included, between two ARGB images of one size.
double meanArgbDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

// The window's id as xprop writes it in a WINDOW property, from xdotool's decimal.
QString hexId(const QString &window) { return "0x" + QString::number(window.toULongLong(), 16); }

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
        QCOMPARE(m_session.managed(), !WindowManager::requested().isEmpty());
    }
    void cleanup() { m_session.stop(); }

    void mainWindow_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("scale factor 1: centred") << 1 << QPoint(255, 229);
        QTest::newRow("scale factor 2: larger than the screen, its top-right corner on it")
            << 2 << QPoint(1280 - 1538, 0);
    }
    // The window is its design size times the scale factor, on the 1280 x 1024 screen: centred
    // when it fits; when it does not, from the screen's top and right edges, so that the command
    // bar, Quitter included, starts on the screen.
    void mainWindow()
    {
        QFETCH(int, scale);
        QFETCH(QPoint, topLeft);
        QVERIFY(m_session.start(scale));
        const QRect window = m_session.geometry(m_session.windows().value(0));
        QCOMPARE(window.size(), QSize(769, 566) * scale);
        QCOMPARE(window.topLeft(), topLeft);
    }

    // The Quit question and the error display centred on the screen. Qt centres a box over its
    // window; under openbox it had lost the borderless main window's place and put them near
    // the top-left corner (180,201).
    void boxesCentred_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("Quit question") << false;
        QTest::newRow("error display") << true;
    }
    void boxesCentred()
    {
        QFETCH(bool, error);
        QVERIFY(m_session.start(1));
        const QString main = m_session.windows().value(0);
        if (error) {
            // An empty weight: Compute says it is no whole number. The right click gives the
            // field the focus (and opens its edit menu, closed at once).
            m_session.click(m_session.controlOnScreen("EDITPOIDS", 1).center(), 3);
            QVERIFY2(m_session.waitForWindows(2), "the edit menu did not open");
            m_session.key(main, "Escape");
            QVERIFY2(m_session.waitForWindows(1), "the edit menu is still open");
            for (const char *key : {"Home", "Delete", "Delete"})
                m_session.key(main, key);
            m_session.click(m_session.controlOnScreen("Image10", 1).center());
        } else {
            m_session.click(m_session.controlOnScreen("Image8", 1).center());
        }
        QVERIFY2(m_session.waitForWindows(2), "no box opened");
        QString box = m_session.windows().value(1);
        if (box == main)
            box = m_session.windows().value(0);
        const QRect shown = m_session.geometry(box);
        qInfo("box at %d,%d, %d x %d", shown.x(), shown.y(), shown.width(), shown.height());
        QVERIFY(shown.width() > 100 && shown.height() > 50);
        QVERIFY2(std::abs(shown.center().x() - 640) <= 1 && std::abs(shown.center().y() - 512) <= 1,
                 qPrintable(
                     QString("box centre %1,%2").arg(shown.center().x()).arg(shown.center().y())));
        m_session.key(box, "Escape");
        QVERIFY2(m_session.waitForWindows(1), "the box is still open");
        QCOMPARE(m_session.process()->state(), QProcess::Running);
    }

    // The formula sheet and the about window: transient for the main window, so that a window
    // manager keeps them above it, modal, and kept out of task bars and task switchers, where
    // their internal name would show; in the same place as on a bare server, centred on the
    // screen.
    void transientWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QRect>("place");
        QTest::newRow("formula sheet") << "Image2" << QRect(279, 267, 722, 490);
        QTest::newRow("about window") << "Image7" << QRect(439, 394, 401, 236);
    }
    void transientWindows()
    {
        QFETCH(QString, command);
        QFETCH(QRect, place);
        QVERIFY(m_session.start(1));
        const QString main = m_session.windows().value(0);
        QCOMPARE(m_session.property(main, "WM_TRANSIENT_FOR"), "WM_TRANSIENT_FOR:  not found.");
        m_session.click(m_session.controlOnScreen(qPrintable(command), 1).center());
        QVERIFY2(m_session.waitForWindows(2), "the window did not open");
        QString window = m_session.windows().value(1);
        if (window == main)
            window = m_session.windows().value(0);
        QCOMPARE(m_session.property(window, "WM_TRANSIENT_FOR"),
                 "WM_TRANSIENT_FOR(WINDOW): window id # " + hexId(main));
        const QString states = m_session.property(window, "_NET_WM_STATE");
        for (const char *state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_MODAL"})
            QVERIFY2(states.contains(state), qPrintable(states));
        QVERIFY2(!m_session.property(main, "_NET_WM_STATE").contains("SKIP_TASKBAR"),
                 qPrintable(m_session.property(main, "_NET_WM_STATE")));
        QCOMPARE(m_session.geometry(window), place);
        // A right click closes it; the main window goes on.
        m_session.click(place.topLeft() + QPoint(40, place.height() - 20), 3);
        QVERIFY2(m_session.waitForWindows(1), "the window is still open");
        QCOMPARE(m_session.process()->state(), QProcess::Running);
    }

    // What docks and task bars read on the main window: the program's icon (the menu entry's
    // picture, at several sizes) and the names that match it with its menu entry.
    void taskBarHints()
    {
        QVERIFY(m_session.start(1));
        const QString main = m_session.windows().value(0);
        const QMap<int, QImage> shown = icons(m_session.property(main, "_NET_WM_ICON", "32c"));
        qInfo("_NET_WM_ICON sizes: %s", qPrintable([&] {
                  QStringList sizes;
                  for (int size : shown.keys())
                      sizes << QString("%1x%1").arg(size);
                  return sizes.join(' ');
              }()));
        for (int size : {16, 32, 48})
            QVERIFY2(shown.contains(size), qPrintable(QString("no %1 px icon").arg(size)));
        QImage expected(32, 32, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            QSvgRenderer(QString(MENSOLIN_SOURCE_DIR "/packaging/org.example.mensolin.svg"))
                .render(&painter, QRectF(0, 0, 32, 32));
        }
        const double difference =
            meanArgbDifference(shown.value(32), expected.convertToFormat(QImage::Format_ARGB32));
        QVERIFY2(difference < 2.0, qPrintable(QString("32 px icon differs by %1").arg(difference)));

        for (const char *name : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"})
            QCOMPARE(m_session.property(main, name),
                     QString(name) + "(UTF8_STRING) = \"org.example.mensolin\"");
        // The menu entry's StartupWMClass names the window's class.
        QCOMPARE(m_session.property(main, "WM_CLASS"),
                 "WM_CLASS(STRING) = \"mensolin\", \"mensolin\"");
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
        const auto *image = form.findChild<ClickableImage *>(icon);
        QVERIFY(image);
        QRect area = m_session.controlOnScreen(qPrintable(icon), 2);
        // The window is wider than the screen: the icons past its right edge are brought in as
        // a user would, by moving the window.
        if (area.right() > 1279) {
            const QString main = m_session.windows().value(0);
            const QPoint to = m_session.geometry(main).topLeft() - QPoint(area.right() - 1279, 0);
            m_session.moveWindow(main, to);
            QTRY_COMPARE_WITH_TIMEOUT(m_session.geometry(main).topLeft(), to, 5000);
            area = m_session.controlOnScreen(qPrintable(icon), 2);
        }
        QVERIFY(QRect(0, 0, 1280, 1024).contains(area));
        const QColor ground = colorToQColor(3755341);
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
