// The installed program's fields under a real X server as a French user types into them: letters
// composed with dead keys on a French keyboard (through Qt's compose input context) go into the
// surname in capitals, the date separator ends the day and the month, and Escape in the date of
// birth puts back its text whether the click into it or the window's activation comes first; each
// read back from the page the program prints. And a link of the about window, hovered when that
// window closed, shows its normal look when the window opens again.

#include "tests/support/Ink.h"
#include "tests/support/PdfPage.h"
#include "tests/support/TestMain.h"
#include "tests/support/X11Session.h"

#include "Propos/TProposForm.h"

#include <QScopeGuard>

namespace {
// An X tool run on the fixture's server; true when it exited 0.
bool x11(const QString &program, const QStringList &arguments)
{
    return runTool(program, arguments, fixtureEnvironment(), 30000).exitCode == 0;
}

// The keys, keysyms as xdotool names them, pressed one after the other.
bool keys(const QString &keysyms)
{
    return x11("xdotool", QStringList{"key"} + keysyms.split(' '));
}

// The sheet's lines of the surname and of the date of birth, caption and value, in millimetres.
const QRectF kSurnameLine(45, 53.5, 135, 6);
const QRectF kBirthLine(45, 66.4, 135, 6);
} // namespace

class TestInputX11 : public QObject {
    Q_OBJECT
private:
    X11Session m_session;
    // The server's keyboard layout before this test, given back after each case.
    QString m_layout;

    // Starts the program as a French user has it: French keyboard, compose input context.
    bool startFrench()
    {
        if (!x11("setxkbmap", {"-layout", "fr"}))
            return false;
        QProcessEnvironment env;
        env.insert("QT_IM_MODULE", "compose");
        return m_session.start(1, env);
    }
    QString mainWindow() const { return m_session.windows().value(0); }
    void clickInto(const char *control) const
    {
        m_session.click(m_session.controlOnScreen(control, 1).center());
    }
    // Print icon, "Oui", and the words of the page that reaches the queue (none if none does).
    QVector<pdfpage::Word> print() const
    {
        const QString pdf = m_session.print();
        return pdf.isEmpty() ? QVector<pdfpage::Word>() : pdfpage::words(pdf);
    }
    // The area's pixels once they have settled (two grabs alike), or a null picture.
    QImage settled(const QRect &area) const
    {
        QImage last = m_session.screenshot(area);
        for (int i = 0; i < 20; ++i) {
            QThread::msleep(150);
            const QImage now = m_session.screenshot(area);
            if (!now.isNull() && differingPixels(now, last) == 0)
                return now;
            last = now;
        }
        return QImage();
    }
    // True once the area's pixels have stayed the same for `forMs`, false if they did not
    // within `withinMs`.
    bool still(const QRect &area, int forMs, int withinMs) const
    {
        QElapsedTimer total, since;
        total.start();
        since.start();
        QImage last = m_session.screenshot(area);
        while (total.elapsed() < withinMs) {
            QThread::msleep(100);
            const QImage now = m_session.screenshot(area);
            if (now.isNull() || differingPixels(now, last) != 0) {
                last = now;
                since.start();
            } else if (since.elapsed() >= forMs) {
                return true;
            }
        }
        return false;
    }
    // Grabs the area until `done` holds for the grab, for five seconds at most; the last grab.
    template <class Done> QImage grabUntil(const QRect &area, Done done) const
    {
        QImage shot = m_session.screenshot(area);
        for (int i = 0; i < 50 && !done(shot); ++i) {
            QThread::msleep(100);
            shot = m_session.screenshot(area);
        }
        return shot;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));
        const QString query = runTool("setxkbmap", {"-query"}, fixtureEnvironment(), 30000).output;
        const qsizetype at = query.indexOf("layout:");
        QVERIFY2(at >= 0, qPrintable(query));
        m_layout = query.mid(at + 7).section('\n', 0, 0).trimmed();
    }
    void cleanup()
    {
        m_session.stop();
        // The other tests on this server type with its own keyboard.
        QVERIFY(x11("setxkbmap", {"-layout", m_layout}));
    }

    void surnameAndDateAsTyped_data()
    {
        QTest::addColumn<QString>("surnameKeys");
        QTest::addColumn<QStringList>("surname");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("birth");
        QTest::newRow("dead circumflex and diaeresis, one-digit day and month")
            << "l o dead_diaeresis i c dead_circumflex e" << QStringList{"Nom", "LOÏCÊ"}
            << "1/8/1972" << QStringList{"Date", "de", "naissance", "1", "/8", "/1972"};
        QTest::newRow("o and u under a circumflex, French keys, full day and month")
            << "dead_circumflex o eacute dead_circumflex u egrave" << QStringList{"Nom", "ÔÉÛÈ"}
            << "23/11/1980" << QStringList{"Date", "de", "naissance", "23/11/1980"};
    }
    void surnameAndDateAsTyped()
    {
        QFETCH(QString, surnameKeys);
        QFETCH(QStringList, surname);
        QFETCH(QString, date);
        QFETCH(QStringList, birth);
        QVERIFY(startFrench());
        clickInto("EditNOM");
        m_session.key(mainWindow(), "ctrl+a");
        QVERIFY(keys(surnameKeys));
        clickInto("EditNAISSANCE");
        m_session.key(mainWindow(), "ctrl+a");
        m_session.type(mainWindow(), date);
        // Leaving the date checks it: a complete one opens no box.
        m_session.key(mainWindow(), "Tab");
        QThread::msleep(300);
        QCOMPARE(m_session.windows().size(), 1);
        const QVector<pdfpage::Word> words = print();
        QVERIFY2(!words.isEmpty(), "no page printed");
        QCOMPARE(pdfpage::wordsIn(words, kSurnameLine), surname);
        QCOMPARE(pdfpage::wordsIn(words, kBirthLine), birth);
    }

    void escapeInTheDate_data()
    {
        QTest::addColumn<bool>("activeFirst");
        QTest::newRow("click into the date of an inactive window") << false;
        QTest::newRow("window activated, then the click") << true;
    }
    void escapeInTheDate()
    {
        QFETCH(bool, activeFirst);
        QVERIFY(startFrench());
        // A first entry into the date, which leaves it with another text than it had at start.
        clickInto("EditNAISSANCE");
        m_session.key(mainWindow(), "ctrl+a");
        m_session.type(mainWindow(), "03/04/2005");
        clickInto("EditNOM");
        // The caret blinks in the surname (on and off each half second) while the program has
        // the window active, and stops once it has seen the focus leave for another window,
        // which Qt does a moment after X moved it: still for longer than a blink cycle.
        const QRect surname = m_session.controlOnScreen("EditNOM", 1);
        QVERIFY2(!still(surname, 1200, 1200), "no caret blinks in the surname");
        // Another program's window takes the focus: a window manager would take a focus given
        // to the root window straight back to ours.
        QProcess other;
        other.setProcessEnvironment(fixtureEnvironment());
        other.start("xmessage", {"-geometry", "+0+0", "autre programme"});
        const auto endOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished();
        });
        const auto otherShown = [] {
            return runTool("xdotool", {"search", "--onlyvisible", "--classname", "xmessage"},
                           fixtureEnvironment(), 30000)
                .output.section('\n', 0, 0);
        };
        QString otherWindow;
        QTRY_VERIFY_WITH_TIMEOUT(!(otherWindow = otherShown()).isEmpty(), 15000);
        QVERIFY(x11("xdotool", {"windowfocus", "--sync", otherWindow}));
        QVERIFY2(still(surname, 1200, 15000), "the window still has the focus");
        if (activeFirst)
            QVERIFY(x11("xdotool", {"windowfocus", "--sync", mainWindow()}));
        // X hands the program the click before the focus that the keys below ask for.
        clickInto("EditNAISSANCE");
        m_session.key(mainWindow(), "ctrl+a");
        m_session.type(mainWindow(), "12");
        m_session.key(mainWindow(), "Escape");
        const QVector<pdfpage::Word> words = print();
        QVERIFY2(!words.isEmpty(), "no page printed");
        QCOMPARE(pdfpage::wordsIn(words, kBirthLine),
                 QStringList({"Date", "de", "naissance", "03/04/2005"}));
    }

    // The about window opened with the pointer away, its link hovered, the window closed under
    // the pointer by a right click and opened again with the pointer away: the link looks as it
    // did the first time.
    void linkAfterItsWindowReopens()
    {
        QVERIFY(m_session.start(1));
        const TProposForm form;
        const auto *link = form.findChild<QWidget *>("AsUrlLabel2");
        QVERIFY(link);
        const QPoint away(2, 2);
        const auto moveTo = [](const QPoint &p) {
            return x11("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
        };
        // The About icon's click leaves the pointer where the window may open: take it away.
        const auto openAbout = [&] {
            clickInto("Image7");
            return m_session.waitForWindows(2) && moveTo(away);
        };
        QVERIFY2(openAbout(), "the about window did not open");
        const QRect about = m_session.geometry(m_session.windows().value(1));
        const QRect area(about.topLeft() + link->geometry().topLeft(), link->size());
        // Unpainted, the area is one colour; the link's text comes with the window's first paint.
        const auto painted = [](const QImage &shot) {
            if (shot.isNull())
                return false;
            QImage blank(shot.size(), shot.format());
            blank.fill(shot.pixel(0, 0));
            return differingPixels(shot, blank) > 0;
        };
        QVERIFY2(painted(grabUntil(area, painted)), "the about window shows no link");
        const QImage normal = settled(area);
        QVERIFY(!normal.isNull());

        const auto looksNormal = [&normal](const QImage &shot) {
            return differingPixels(shot, normal) == 0;
        };
        const auto looksHovered = [&normal](const QImage &shot) {
            return differingPixels(shot, normal) > 0;
        };
        // Whether the window's unmapping reaches the link as a leave depends on when the
        // program sees the button's release: a few rounds, so that a label relying on that
        // leave shows its fault.
        for (int round = 1; round <= 3; ++round) {
            QVERIFY(moveTo(area.center()));
            QVERIFY2(looksHovered(grabUntil(area, looksHovered)), "the link shows no hover look");
            m_session.click(area.center(), 3);
            QVERIFY2(m_session.waitForWindows(1), "the about window did not close");

            QVERIFY(moveTo(away));
            QVERIFY2(openAbout(), "the about window did not open again");
            QCOMPARE(m_session.geometry(m_session.windows().value(1)), about);
            QVERIFY2(looksNormal(grabUntil(area, looksNormal)),
                     qPrintable(QString("round %1").arg(round)));
        }
    }
};

MENSOLIN_TEST_MAIN(TestInputX11)
#include "tst_input_x11.moc"
