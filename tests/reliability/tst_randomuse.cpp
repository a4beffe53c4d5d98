// Seeded random use of the real windows: clicks on every control, spin buttons pressed and held,
// typing and Delete in every field, right clicks everywhere, the context-menu key, every command,
// the boxes and edit menus answered at random, the formula sheet and the about window opened and
// closed. After every action the program must still be up and consistent: the result fields
// empty after New or the texts of the last Compute that succeeded, five bars with that
// Compute's values, fields and chart greyed exactly while the height or weight shown is not that
// Compute's, the main chart in its own colours and the sheet's chart in paper ones, an error
// box only where the computing core, the date mask or the calendar refuses, and the event loop
// ended only by Yes to the Quit question.
//
// MENSOLIN_RANDOM_ACTIONS sets the number of actions (20000 by default), MENSOLIN_RANDOM_SEED
// replays a run; the seed is printed at the start and in every failure. Prints go to a private
// CUPS scheduler whose default queue keeps each job, and each Yes to Print must give one job.

#include "core/BirthDate.h"
#include "core/StrToInt.h"
#include "kit/TChart.h"
#include "kit/TFlatSpinEditInteger.h"
#include "kit/TGradPan.h"
#include "report/TQRChart.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/Program.h"
#include "tests/support/TestMain.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

const QString kMaskError =
    QStringLiteral("Valeur d'entrée incorrecte. Utiliser Echap pour abandonner les modifications");

// Links opened from the windows land here instead of a browser or a mail program.
class UrlSink : public QObject {
    Q_OBJECT
public:
    int opened = 0;
public Q_SLOTS:
    void open(const QUrl &) { ++opened; }
};

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QRandomGenerator m_rng;
    quint32 m_seed = 0;
    qint64 m_done = 0;
    QString m_failure;
    UrlSink m_urls;
    std::unique_ptr<PrivateCups> m_cups;

    // What the user must be shown: the last successful Compute, or nothing after New; and the
    // spin fields' texts it read.
    std::optional<BodyMeasurement> m_expected;
    QStringList m_expectedFrom;
    // A Compute pressed and not yet finished: what it will show, and the error it must raise.
    std::optional<BodyMeasurement> m_pending;
    QStringList m_pendingFrom;
    bool m_pendingChanges = false;
    QString m_pendingError;
    bool m_errorSeen = false;

    int m_computes = 0;
    int m_errors = 0;
    int m_printYes = 0;
    int m_quitYes = 0;
    int m_quitEvents = 0;
    bool m_inModalStep = false;
    bool m_inMainStep = false;
    bool m_finishing = false;
    qint64 m_actions = 0;
    // Two drivers: Qt never fires a timer again while its own timeout is still being handled,
    // and a main action's handler waits in the nested loop of the box or window it opened.
    QTimer m_driver;
    QTimer m_modalDriver;

    int pick(int n) { return int(m_rng.bounded(quint32(n))); }
    bool chance(int percent) { return pick(100) < percent; }

    void fail(const QString &what)
    {
        if (!m_failure.isEmpty())
            return;
        m_failure = QStringLiteral("seed %1 (MENSOLIN_RANDOM_SEED=%1), action %2: %3")
                        .arg(m_seed)
                        .arg(m_done)
                        .arg(what);
        // A print that failed by chance, under load, says what the scheduler saw (apart: a
        // failure's message is cut short).
        if (m_cups)
            qWarning().noquote() << m_cups->logTail();
    }

    // --- the oracle ---------------------------------------------------------------------

    // A press of Compute is about to be handled: the spin fields' texts say what it must do.
    void predictCompute()
    {
        const QString h = program::windows().programform->EDITTAILLE->text();
        const QString w = program::windows().programform->EDITPOIDS->text();
        m_pending.reset();
        m_pendingChanges = false;
        m_pendingError.clear();
        m_errorSeen = false;
        int taille = 0, poids = 0;
        try {
            taille = StrToInt(h);
            poids = StrToInt(w);
        } catch (const ConvertError &e) {
            m_pendingError = QString::fromUtf8(e.what());
            return;
        }
        if (w == QLatin1String("0"))
            return;
        BodyMeasurement m;
        m.taille = taille;
        m.poids = poids;
        try {
            Calculer(m);
            m_pending = m;
            m_pendingFrom = {h, w};
            m_pendingChanges = true;
        } catch (const std::exception &e) {
            m_pendingError = QString::fromUtf8(e.what());
        }
    }

    void computeDone()
    {
        if (!m_pendingError.isEmpty() && !m_errorSeen)
            fail("Compute should have shown the error " + m_pendingError);
        if (m_pendingChanges) {
            m_expected = m_pending;
            m_expectedFrom = m_pendingFrom;
            ++m_computes;
        }
        m_pendingError.clear();
        m_pendingChanges = false;
    }

    // Whether the results shown belong to another height or weight than the fields hold.
    bool outOfDate() const
    {
        const Tprogramform *f = program::windows().programform;
        return m_expected &&
               m_expectedFrom != QStringList{f->EDITTAILLE->text(), f->EDITPOIDS->text()};
    }

    void verifyState(const char *where)
    {
        Tprogramform *f = program::windows().programform;
        if (!f->isVisible())
            return fail(QStringLiteral("%1: the main window is gone").arg(where));
        const QStringList shown = program::shownResults();
        const QStringList want =
            m_expected ? program::resultTexts(*m_expected) : QStringList(6, QString());
        if (shown != want)
            return fail(QStringLiteral("%1: results [%2], expected [%3]")
                            .arg(where, shown.join(" | "), want.join(" | ")));
        const double values[] = {
            m_expected ? m_expected->boyd : 0.0, m_expected ? m_expected->dubois : 0.0,
            m_expected ? m_expected->gehan : 0.0, m_expected ? m_expected->haycock : 0.0,
            m_expected ? m_expected->mosteller : 0.0};
        const char *labels[] = {"BOYD", "DUBOIS", "GEHAN", "HAYCOCK", "MOSTELLER"};
        const ChartBars &bars = f->Chart1->bars();
        if (bars.size() != 5)
            return fail(QStringLiteral("%1: %2 bars").arg(where).arg(bars.size()));
        for (int i = 0; i < 5; ++i)
            if (bars[i].value != values[i] || bars[i].label != labels[i])
                return fail(QStringLiteral("%1: bar %2 is %3 %4")
                                .arg(where)
                                .arg(i)
                                .arg(bars[i].label)
                                .arg(bars[i].value));
        const QColor text = outOfDate() ? QColor(128, 128, 128) : QColor(Qt::black);
        if (f->Chart1->greyed() != outOfDate() || f->EDITBOYD->fontColor() != text ||
            f->EDITIMC->fontColor() != text)
            return fail(QStringLiteral("%1: results %2 greyed (computed from %3, fields %4 %5)")
                            .arg(where, outOfDate() ? "not" : "wrongly", m_expectedFrom.join('/'),
                                 f->EDITTAILLE->text(), f->EDITPOIDS->text()));
        // The window's chart keeps its screen colours; the sheet's its paper ones.
        if (f->Chart1->settings().colours != ChartColours{QColor(77, 77, 57), Qt::white})
            return fail(QStringLiteral("%1: the main chart shows paper colours").arg(where));
        const TQRChart *sheetChart = program::windows().QuickReportImage()->QRChart1();
        if (sheetChart->colours() != ChartColours{Qt::white, Qt::black} ||
            sheetChart->settings().colours != f->Chart1->settings().colours)
            return fail(QStringLiteral("%1: the sheet's chart changed its colours").arg(where));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == program::windows().programform->Image10 &&
            event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton &&
                program::windows().programform->Image10->rect().contains(me->position().toPoint()))
                predictCompute();
        }
        return false;
    }

    // --- input as the window system delivers it ------------------------------------------

    void clickAt(QWidget *w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *top = w->window();
        QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, w->mapTo(top, p));
    }

    QPoint somewhereIn(const QWidget *w)
    {
        return QPoint(pick(std::max(1, w->width())), pick(std::max(1, w->height())));
    }

    QWidget *anyControlOf(QWidget *form)
    {
        QList<QWidget *> all;
        for (QWidget *c : form->findChildren<QWidget *>())
            if (c->isVisible() && !qobject_cast<QMenu *>(c))
                all << c;
        all << form;
        return all.at(pick(int(all.size())));
    }

    void typeInto(QWindow *window)
    {
        static const QList<Qt::Key> keys = {
            Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Left,   Qt::Key_Right, Qt::Key_Home,
            Qt::Key_End,    Qt::Key_Return,    Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Backtab};
        static const QString chars = QStringLiteral("0123456789/abcXYZ <&>-é€ش");
        for (int n = 1 + pick(6); n > 0; --n) {
            if (chance(40)) {
                QTest::keyClick(window, keys.at(pick(int(keys.size()))));
            } else {
                const QChar c = chars.at(pick(int(chars.size())));
                QTest::sendKeyEvent(QTest::KeyAction::Click, window, Qt::Key_unknown, c,
                                    Qt::NoModifier);
            }
        }
    }

    void spinButton()
    {
        TFlatSpinEditInteger *spin = chance(50) ? program::windows().programform->EDITTAILLE
                                                : program::windows().programform->EDITPOIDS;
        const auto button =
            chance(50) ? TFlatSpinEditInteger::Button::Up : TFlatSpinEditInteger::Button::Down;
        const QPoint at = TFlatSpinEditInteger::buttonRect(spin->size(), button).center();
        QWindow *window = program::windows().programform->windowHandle();
        const QPoint p = spin->mapTo(program::windows().programform, at);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, p);
        // Now and then held through the first repeats.
        if (chance(4))
            QTest::qWait(350 + pick(300));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, p);
    }

    void mainAction()
    {
        Tprogramform *f = program::windows().programform;
        QWindow *window = f->windowHandle();
        switch (pick(10)) {
        case 0:
        case 1: { // a command
            static const int weights[] = {30, 15, 15, 10, 10, 20};
            ClickableImage *icons[] = {f->Image10, f->Image5, f->Image11,
                                       f->Image2,  f->Image7, f->Image8};
            int r = pick(100), i = 0;
            while (r >= weights[i])
                r -= weights[i++];
            clickAt(icons[i], somewhereIn(icons[i]));
            break;
        }
        case 2: { // a left click anywhere
            QWidget *w = anyControlOf(f);
            clickAt(w, somewhereIn(w));
            break;
        }
        case 3: { // a right click anywhere
            QWidget *w = anyControlOf(f);
            clickAt(w, somewhereIn(w), Qt::RightButton);
            break;
        }
        case 4:
            spinButton();
            break;
        case 5:
        case 6: { // into a field, then keys
            QWidget *fields[] = {f->EditNOM,    f->EditPRENOM, f->EditNAISSANCE, f->EditEXAMEN,
                                 f->EDITTAILLE, f->EDITPOIDS,  f->EDITIMC};
            QWidget *w = fields[pick(7)];
            if (chance(50))
                clickAt(w, somewhereIn(w));
            else
                w->setFocus(Qt::TabFocusReason);
            typeInto(window);
            break;
        }
        case 7: // the context-menu key where the focus is
            QTest::keyClick(window, Qt::Key_Menu);
            break;
        case 8: { // the wheel over the chart, which has the focus from the start
            const QPoint p = somewhereIn(f->Chart1);
            QWheelEvent wheel(p, f->Chart1->mapToGlobal(p), QPoint(),
                              QPoint(0, chance(50) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(f->Chart1, &wheel);
            break;
        }
        default:
            QTest::keyClick(window, chance(50) ? Qt::Key_Tab : Qt::Key_Backtab);
            break;
        }
    }

    // --- the boxes, the edit menus and the two modal windows ------------------------------

    void answerBox(QMessageBox *box)
    {
        const QString name = box->objectName();
        if (name == QLatin1String("ErrorDisplay")) {
            ++m_errors;
            const QString text = box->text();
            if (!m_pendingError.isEmpty() && !m_errorSeen &&
                text == TApplication::withFullStop(m_pendingError))
                m_errorSeen = true;
            else if (text != kMaskError + '.' && text != calendarError())
                fail("unexpected error display: " + text);
            QTest::keyClick(box, chance(50) ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        if (name != QLatin1String("Confirmation")) {
            fail("unexpected box " + name + ": " + box->text());
            box->done(0);
            return;
        }
        const bool quit = box->text() == QLatin1String(Tprogramform::kQuitQuestion);
        const QString printQuestion = outOfDate()
                                          ? QString::fromUtf8(Tprogramform::kOutOfDateResults)
                                                    .arg(m_expected->taille)
                                                    .arg(m_expected->poids) +
                                                Tprogramform::kPrintQuestion
                                          : QString::fromUtf8(Tprogramform::kPrintQuestion);
        const bool print = box->text() == printQuestion;
        if (!quit && !print)
            fail("unexpected question: " + box->text());
        // Yes to Quit is rare: the run goes on after it, a program would not.
        const bool yes = chance(quit ? 3 : 40);
        if (yes) {
            if (quit)
                ++m_quitYes;
            else
                ++m_printYes;
            if (chance(50))
                QTest::keyClick(box, Qt::Key_Return); // the default button
            else
                box->findChild<QPushButton *>("Oui")->click();
            return;
        }
        switch (pick(3)) {
        case 0:
            box->findChild<QPushButton *>("Non")->click();
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
            break; // the title bar's close button
        }
    }

    // The error the date of birth's own check names, as the error display shows it; empty for a
    // day of the calendar.
    QString calendarError() const
    {
        const Tprogramform *f = program::windows().programform;
        const FieldFault fault = birthDateFault(f->EditNAISSANCE->text(), f->EditEXAMEN->text());
        return fault.message.isEmpty()
                   ? QString()
                   : fault.message + ". Utiliser Echap pour abandonner les modifications.";
    }

    void answerMenu(QMenu *menu)
    {
        QList<QAction *> usable;
        for (QAction *a : menu->actions())
            if (a->isEnabled() && !a->isSeparator())
                usable << a;
        if (usable.isEmpty() || chance(30)) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        menu->setActiveAction(usable.at(pick(int(usable.size()))));
        QTest::keyClick(menu, Qt::Key_Return);
    }

    void actOnModalForm(TForm *form)
    {
        const auto *strip = form->findChild<TGradPan *>();
        switch (pick(5)) {
        case 0: { // a right click: closes below the header strip, nothing on it
            const QPoint p = somewhereIn(form);
            const bool onStrip = strip && strip->geometry().contains(p);
            QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier, p);
            if (form->isVisible() == onStrip)
                break;
            fail(QStringLiteral("a right click at %1, %2 on %3 left it %4")
                     .arg(p.x())
                     .arg(p.y())
                     .arg(form->objectName(), form->isVisible() ? "shown" : "closed"));
            form->Close();
            break;
        }
        case 1: { // Enter, Escape or the context-menu key
            const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Menu};
            const Qt::Key key = keys[pick(3)];
            QTest::keyClick(form->windowHandle(), key);
            // Escape closes it, as a right click does; Enter does not.
            const bool closes = key == Qt::Key_Escape;
            if (key == Qt::Key_Menu || form->isVisible() != closes)
                break;
            fail(form->objectName() + (closes ? " stayed open after Escape" : " closed by Enter"));
            form->Close();
            break;
        }
        default: { // a left click anywhere on it, links included
            QWidget *w = anyControlOf(form);
            clickAt(w, somewhereIn(w));
            if (!form->isVisible())
                fail(form->objectName() + " closed by a left click");
            break;
        }
        }
    }

    // One action per turn of whichever event loop runs: the application's, or the nested loop
    // of a box, an edit menu or a modal window.
    void step()
    {
        if (m_inModalStep || QApplication::activePopupWidget() || QApplication::activeModalWidget())
            return;
        if (m_inMainStep)
            return; // a handler still runs after its box or window closed
        if (m_quitEvents != m_quitYes)
            fail("Yes to Quit did not end the event loop");
        if (m_done >= m_actions || !m_failure.isEmpty()) {
            m_finishing = true;
            qApp->exit(0);
            return;
        }
        m_inMainStep = true;
        ++m_done;
        mainAction();
        m_inMainStep = false;
        verifyState("after an action on the main window");
    }

    void modalStep()
    {
        if (m_inModalStep || !m_failure.isEmpty())
            return;
        QWidget *popup = QApplication::activePopupWidget();
        QWidget *modal = QApplication::activeModalWidget();
        if (!popup && !modal)
            return;
        m_inModalStep = true;
        ++m_done;
        if (auto *menu = qobject_cast<QMenu *>(popup))
            answerMenu(menu);
        else if (popup)
            popup->close();
        else if (auto *box = qobject_cast<QMessageBox *>(modal))
            answerBox(box);
        else if (auto *form = qobject_cast<TForm *>(modal))
            actOnModalForm(form);
        else
            fail(QStringLiteral("unexpected modal window %1").arg(modal->objectName()));
        m_inModalStep = false;
        verifyState("inside a modal window");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_cups = std::make_unique<PrivateCups>(m_tmp.filePath("cups"));
        QVERIFY(m_cups->start());
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &m_urls, "open");

        m_seed = qEnvironmentVariableIsSet("MENSOLIN_RANDOM_SEED")
                     ? quint32(qEnvironmentVariable("MENSOLIN_RANDOM_SEED").toUInt())
                     : QRandomGenerator::system()->generate();
        m_rng.seed(m_seed);
        // On stderr: Qt Test stops printing messages after its warning limit.
        std::fprintf(stderr, "random use: seed %u (replay with MENSOLIN_RANDOM_SEED=%u)\n", m_seed,
                     m_seed);

        program::start();
        QVERIFY(QTest::qWaitForWindowExposed(program::windows().programform));
        m_expected = program::computed(170, 65);
        m_expectedFrom = {"170", "65"};
        program::windows().programform->Image10->installEventFilter(this);
        connect(program::windows().programform->Image10, &ClickableImage::clicked, this,
                &TestRandomUse::computeDone);
        connect(program::windows().programform->Image5, &ClickableImage::clicked, this,
                [this] { m_expected.reset(); });
        connect(&m_driver, &QTimer::timeout, this, &TestRandomUse::step);
        connect(&m_modalDriver, &QTimer::timeout, this, &TestRandomUse::modalStep);
        m_modalDriver.start(0);
    }

    void cleanupTestCase()
    {
        m_driver.stop();
        m_modalDriver.stop();
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        m_cups.reset();
    }

    void randomActions()
    {
        m_actions = qEnvironmentVariableIsSet("MENSOLIN_RANDOM_ACTIONS")
                        ? qEnvironmentVariable("MENSOLIN_RANDOM_ACTIONS").toLongLong()
                        : 20000;
        verifyState("at start");
        // The program's own event loop runs the actions; only Yes to Quit may end it early.
        // The run then goes on where a user would have started the program again.
        m_driver.start(0);
        while (!m_finishing) {
            qApp->exec();
            if (!m_finishing) {
                if (++m_quitEvents > m_quitYes)
                    fail("the event loop ended without Yes to Quit");
                verifyState("after the event loop ended");
            }
        }
        m_driver.stop();
        QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));
        QVERIFY2(!QApplication::activeModalWidget(), "a modal window was left open");

        // Every Yes to Print handed exactly one job to the scheduler.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobCount(), m_printYes, 60000);
        std::fprintf(stderr,
                     "random use: seed %u, %lld actions, %d computes, %d error boxes, %d prints, "
                     "%d quits, %d links opened\n",
                     m_seed, m_done, m_computes, m_errors, m_printYes, m_quitYes, m_urls.opened);
    }
};

MENSOLIN_TEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
