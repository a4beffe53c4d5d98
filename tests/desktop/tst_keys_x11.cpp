// The installed program driven from the keyboard alone on a real X server, bare and (a second
// ctest entry) under openbox: each command's shortcut has its icon's effect (the results, the
// question, the window shown, the job that reaches the printing system, the end of the program)
// and leaves the focus where it was, and none acts inside a question; Alt+T and Alt+O reach the
// spin fields, whose arrow and page keys step within the limits; Escape closes the formula sheet
// and the about window. And what the mouse does to the window: a drag on the header strip moves it
// by the dragged amount, and at scale factor 2 on a screen too small for it Quitter can still be
// clicked and the question answered. The program's state is read through the accessibility bus
// (AtspiSession.h).

#include "tests/support/AtspiSession.h"
#include "tests/support/PdfPage.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"

#include <QJsonArray>
#include <QScopeGuard>

#include <optional>

namespace {
using Readings = QMap<QString, QString>;

// The value each checking step printed: a text, the focused object's name, a window count or
// the exit code, as text.
Readings readings(const QList<QJsonObject> &lines)
{
    Readings found;
    for (const QJsonObject &o : lines) {
        const QString step = o["step"].toString();
        if (step.startsWith("text:"))
            found[step] = o["text"].toString();
        else if (step == "focus")
            found[step] = o["name"].toString();
        else if (step.startsWith("windows"))
            found[step] = QString::number(o["count"].toInt());
        else if (step == "ended")
            found[step] =
                o["code"].isNull() ? QString("running") : QString::number(o["code"].toInt());
    }
    return found;
}

const char kHeight[] = "Taille en centimètres";
const char kBmi[] = "Index de masse corporelle";
} // namespace

class TestKeysX11 : public QObject {
    Q_OBJECT
private:
    X11Session m_session;

    // Presses the left button at `from` on the screen, drags by `by` in a few moves and lets go,
    // each move once the window has followed the one before, as a hand watching it does. The
    // window manager takes the move over once the program has read the press and asked for it;
    // a motion before that moves nothing, so a move the window does not follow is made again.
    // True when the window followed every move.
    bool drag(const QString &window, const QPoint &from, const QPoint &by) const
    {
        auto xdotool = [](const QStringList &arguments) {
            runTool("xdotool", arguments, fixtureEnvironment(), 30000);
        };
        auto moveTo = [&](const QPoint &p) {
            xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
        };
        const QRect start = m_session.geometry(window);
        xdotool(
            {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
        bool followed = true;
        for (int i = 1; i <= 4 && followed; ++i) {
            const QPoint at = from + by * i / 4;
            const auto there = [&] {
                return m_session.geometry(window).topLeft() == start.topLeft() + at - from;
            };
            followed = false;
            for (int attempt = 0; attempt < 5 && !followed; ++attempt) {
                if (attempt > 0)
                    moveTo(at + QPoint(0, 1));
                moveTo(at);
                followed = QTest::qWaitFor(there, 2000);
            }
        }
        xdotool({"mouseup", "1"});
        return followed;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));
        QCOMPARE(m_session.managed(), !WindowManager::requested().isEmpty());
    }
    void cleanup() { m_session.stop(); }

    void commandKeys_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Readings>("expected");
        QTest::addColumn<bool>("prints");
        const QString boyd = "text:Formule de BOYD";
        const QString height = QString("text:") + kHeight;
        const QString bmi = QString("text:") + kBmi;
        QTest::newRow("Ctrl+N: Nouveau, the cursor in the surname")
            << QStringList{"key:ctrl+n", boyd, height, "text:Nom", "focus"}
            << Readings{{boyd, ""}, {height, "150"}, {"text:Nom", ""}, {"focus", "Nom"}} << false;
        QTest::newRow("F9: Calculer, the focus left in the height")
            << QStringList{"key:alt+t", "key:Up", "key:Up", "key:F9", bmi, "focus"}
            << Readings{{bmi, "21,9713358572201"}, {"focus", kHeight}} << false;
        QTest::newRow("Ctrl+Return: Calculer")
            << QStringList{"key:alt+t", "key:Down", "key:Down", "key:ctrl+Return", bmi, "focus"}
            << Readings{{bmi, "23,0300453514739"}, {"focus", kHeight}} << false;
        QTest::newRow("F1: Formules, closed by Escape")
            << QStringList{"key:Tab",      "key:F1",     "wait:Formules de surface corporelle",
                           "windows#open", "key:Escape", "windows#closed",
                           "focus"}
            << Readings{{"windows#open", "2"}, {"windows#closed", "1"}, {"focus", "Nom"}} << false;
        QTest::newRow("Shift+F1: A propos, closed by Escape")
            << QStringList{"key:Tab",    "key:shift+F1",   "wait:A propos", "windows#open",
                           "key:Escape", "windows#closed", "focus"}
            << Readings{{"windows#open", "2"}, {"windows#closed", "1"}, {"focus", "Nom"}} << false;
        QTest::newRow("Ctrl+P: Imprimer, Oui prints")
            << QStringList{"key:ctrl+p", "windows#question", "key:Return", "windows#after",
                           "newjob:" + pdfpage::fixtureJobsDir()}
            << Readings{{"windows#question", "2"}, {"windows#after", "1"}} << true;
        QTest::newRow("Ctrl+Q: Quitter, Oui ends the program")
            << QStringList{"key:ctrl+q", "windows#question", "key:Return", "ended"}
            << Readings{{"windows#question", "2"}, {"ended", "0"}} << false;
        // Inside a question the window's command keys do nothing: Compute's keys do not click
        // the focused « Oui », Ctrl+N clears nothing, Ctrl+P asks nothing more.
        QTest::newRow("Ctrl+Q, then command keys inside the question, then Escape")
            << QStringList{"key:ctrl+q",      "windows#question",
                           "key:ctrl+Return", "key:ctrl+KP_Enter",
                           "key:F9",          "key:ctrl+n",
                           "key:ctrl+p",      "pause",
                           "windows#still",   "key:Escape",
                           "windows#after",   bmi,
                           "text:Nom"}
            << Readings{{"windows#question", "2"},
                        {"windows#still", "2"},
                        {"windows#after", "1"},
                        {bmi, reference::results170x65[reference::Imc]},
                        {"text:Nom", "CORPOREL"}}
            << false;
        QTest::newRow("Ctrl+Q: Quitter, Escape answers Non")
            << QStringList{"key:ctrl+q", "windows#question", "key:Escape", "windows#after", bmi}
            << Readings{{"windows#question", "2"},
                        {"windows#after", "1"},
                        {bmi, reference::results170x65[reference::Imc]}}
            << false;
    }
    void commandKeys()
    {
        QFETCH(QStringList, steps);
        QFETCH(Readings, expected);
        QFETCH(bool, prints);
        const QStringList before = pdfpage::jobs(pdfpage::fixtureJobsDir());
        QString log;
        // Each reading waits for what it should read; a key the program ignores is given its
        // pause by the row.
        const QList<QJsonObject> lines = atspiLines(m_session, steps, &log, 1, expected);
        QVERIFY2(!lines.isEmpty(), qPrintable(log));
        QCOMPARE(readings(lines), expected);
        const QString job =
            pdfpage::waitForNewJob(pdfpage::fixtureJobsDir(), before, prints ? 400 : 10);
        QCOMPARE(!job.isEmpty(), prints);
        if (prints)
            QVERIFY(!pdfpage::find(pdfpage::words(job), "CORPOREL").isEmpty());
    }

    void spinKeys_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("height: Up, Up, Down")
            << QStringList{"alt+t", "Up", "Up", "Down"} << kHeight << "171";
        QTest::newRow("height: Page Up nine times stops at 250")
            << (QStringList{"alt+t"} + QStringList(9, "Prior")) << kHeight << "250";
        QTest::newRow("weight: Page Down, Down")
            << QStringList{"alt+o", "Next", "Down"} << "Poids corporel en kilogrammes"
            << "54";
        QTest::newRow("weight: Page Down seven times stops at 1")
            << (QStringList{"alt+o"} + QStringList(7, "Next")) << "Poids corporel en kilogrammes"
            << "1";
    }
    // The keys step the value, as the buttons do, and compute nothing.
    void spinKeys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QStringList steps;
        for (const QString &key : keys)
            steps << "key:" + key;
        steps << "text:" + field << QString("text:") + kBmi << "focus";
        const Readings expected{{"text:" + field, shown},
                                {QString("text:") + kBmi, reference::results170x65[reference::Imc]},
                                {"focus", field}};
        QString log;
        const QList<QJsonObject> lines = atspiLines(m_session, steps, &log, 1, expected);
        QVERIFY2(!lines.isEmpty(), qPrintable(log));
        QCOMPARE(readings(lines), expected);
    }

    // A left drag on the header strip moves the window by the dragged amount, as a title bar
    // would; a right click there still does nothing.
    void dragTheStrip()
    {
        // mutter headless takes no pointer from XTest: the X clients of its Xwayland get the
        // events, its own move of a window never does. The drag under mutter is tst_wayland's,
        // nested, where the pointer is mutter's own.
        if (qEnvironmentVariable("MENSOLIN_X_FIXTURE") == QLatin1String("mutter"))
            QSKIP("mutter headless moves windows from its own pointer only");
        // The strip anchors the window manager's move at the press itself (kit/X11WindowHints.h),
        // which mended the lag on a busy machine; under the emulator, where the program reads the
        // press seconds late, openbox's move loop has not been seen to follow yet.
        if (qEnvironmentVariableIsSet("MENSOLIN_EMULATOR") &&
            qEnvironmentVariable("MENSOLIN_WINDOW_MANAGER") == "openbox")
            QSKIP("run by an emulator (MENSOLIN_EMULATOR), too slow to read the press before the "
                  "drag moves on");
        QVERIFY(m_session.start(1));
        const QString main = m_session.windows().value(0);
        const QRect before = m_session.geometry(main);
        QCOMPARE(before.topLeft(), QPoint(255, 229));
        const QPoint by(-120, 85);
        QVERIFY2(drag(main, before.topLeft() + QPoint(60, 50), by),
                 "the window does not follow the drag");
        QTRY_COMPARE_WITH_TIMEOUT(m_session.geometry(main), before.translated(by), 5000);
        m_session.click(before.topLeft() + by + QPoint(60, 50), 3);
        QThread::msleep(300);
        QCOMPARE(m_session.windows().size(), 1);
        // A menu opened by the keyboard in a field, placed from the window's new position,
        // opens at the field.
        const QRect field = m_session.controlOnScreen("EditNOM", 1);
        m_session.key(main, "Tab");
        m_session.key(main, "Menu");
        QVERIFY2(m_session.waitForWindows(2), "no edit menu");
        QString menu = m_session.windows().value(1);
        if (menu == main)
            menu = m_session.windows().value(0);
        QVERIFY2(field.adjusted(-1, -1, 1, 1).contains(m_session.geometry(menu).topLeft()),
                 qPrintable(QString("menu at %1,%2")
                                .arg(m_session.geometry(menu).x())
                                .arg(m_session.geometry(menu).y())));
        m_session.key(menu, "Escape");
        QVERIFY(m_session.waitForWindows(1));
    }

    // At scale factor 2 the window is larger than the screen: it starts with its top-right
    // command bar on the screen (left-aligned where it fits across), and Quitter answers.
    void quitAtScale2_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("1280 x 1024: too wide and too tall") << "1280x1024x24" << QPoint(-258, 0);
        QTest::newRow("1920 x 1080: too tall") << "1920x1080x24" << QPoint(190, 0);
    }
    void quitAtScale2()
    {
        QFETCH(QString, screen);
        QFETCH(QPoint, topLeft);
        // Another screen size is another X server, private to this case, with the window
        // manager the run asks for.
        QTemporaryDir privateEnv;
        const QByteArray fixtureEnv = qgetenv("MENSOLIN_TESTENV");
        const QString fixture = qEnvironmentVariable("MENSOLIN_X_FIXTURE", "xvfb");
        const QString script = qEnvironmentVariable("MENSOLIN_SCRIPTS") + "/xvfb.sh";
        const bool ownServer = screen != "1280x1024x24";
        if (ownServer && qEnvironmentVariable("MENSOLIN_X_FIXTURE") == QLatin1String("mutter"))
            QSKIP("the mutter fixture has one monitor, 1280x1024");
        auto restore = qScopeGuard([&] {
            if (ownServer) {
                runTool(script, {"stop", privateEnv.filePath(fixture)});
                qputenv("MENSOLIN_TESTENV", fixtureEnv);
            }
        });
        if (ownServer) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("MENSOLIN_XVFB_SCREEN", screen);
            const ToolRun started = runTool(script, {"start", privateEnv.filePath(fixture)}, env);
            QVERIFY2(started.exitCode == 0, qPrintable(started.output));
            qputenv("MENSOLIN_TESTENV", privateEnv.path().toLocal8Bit());
        }
        std::optional<X11Session> own;
        if (ownServer) {
            own.emplace();
            QString log;
            QVERIFY2(own->install(&log), qPrintable(log));
        }
        X11Session &session = ownServer ? *own : m_session;
        QVERIFY(session.start(2));
        const QString main = session.windows().value(0);
        const QRect window = session.geometry(main);
        QCOMPARE(window.size(), QSize(1538, 1132));
        QCOMPARE(window.topLeft(), topLeft);
        const QStringList size = screen.split('x');
        const QRect onScreen(0, 0, size[0].toInt(), size[1].toInt());
        const QRect quit = session.controlOnScreen("Image8", 2);
        QVERIFY2(onScreen.contains(quit),
                 qPrintable(QString("Quitter at %1,%2").arg(quit.x()).arg(quit.y())));
        QVERIFY(onScreen.contains(session.controlOnScreen("Label26", 2)));
        session.click(quit.center());
        QVERIFY2(session.waitForWindows(2), "the Quit question did not open");
        QString box = session.windows().value(1);
        if (box == main)
            box = session.windows().value(0);
        QVERIFY(onScreen.contains(session.geometry(box)));
        session.key(box, "Return");
        QVERIFY(session.process()->waitForFinished(10000));
        QCOMPARE(session.process()->exitCode(), 0);
    }
};

MENSOLIN_TEST_MAIN(TestKeysX11)
#include "tst_keys_x11.moc"
