// The main window through its real widgets: start-up, Compute and New, the failures and their
// messages, the spin fields, the date mask, right clicks, the questions, the keys, focus and tab
// order.

#include "core/MarkFormat.h"
#include "programme/Tprogramform.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/Ink.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>

namespace {
using Button = TFlatSpinEditInteger::Button;

// The error texts are compared whole with what the boxes show, so each accent and full stop
// counts. fromUtf8 decodes the accented bytes of the literals, whereas a plain Latin-1 conversion
// would yield other characters and fail the comparisons.
const QString kZeroDivide = QString::fromUtf8("Division par zéro en virgule flottante.");
const QString kInvalidOp = QString::fromUtf8("Opération en virgule flottante incorrecte.");
// Carries a place for the rejected text. The empty fields in the tests fill it through arg(""),
// which gives "'' n'est pas une valeur entière correcte.".
const QString kNotInteger = QString::fromUtf8("'%1' n'est pas une valeur entière correcte.");
const QString kMaskError = QString::fromUtf8(
    "Valeur d'entrée incorrecte. Utiliser Echap pour abandonner les modifications.");
// The two questions, with the blanks that end them.
const QString kQuitQuestion =
    QStringLiteral("Voulez-vous vraiment quitter le programme ?") + QString(11, u' ');
// This question ends in nine blanks where the quit question has eleven. The tests compare the text
// exactly, so the counts matter. When the results are out of date, the window puts a sentence in
// front of this text, and the tests build that longer form by prepending to it.
const QString kPrintQuestion =
    QStringLiteral("Imprimer le contenu de la fiche en cours ?") + QString(9, u' ');

// The six result fields in the order Compute fills them.
QStringList resultTexts(Tprogramform *f)
{
    // The order has to match the reference rows and the literal result lists, because the
    // comparisons go by position: IMC first, then Boyd, DuBois, Gehan, Haycock and Mosteller.
    return {f->EDITIMC->text(),   f->EDITBOYD->text(),    f->EDITDUBOIS->text(),
            f->EDITGEHAN->text(), f->EDITHAYCOCK->text(), f->EDITMOSTELLER->text()};
}

} // namespace

// QtTest runs the private slots as tests. A slot named with _data supplies the rows for the slot
// of the same name, and init and cleanup surround each row, so each row starts from a freshly
// built window showing 170 cm and 65 kg. Modal boxes block the call that opens them, so a test
// announces the box and its answer to m_boxes before acting, and inspects what was seen
// afterwards. Tests that need to act inside a box take m_boxes away and drive the box from a
// timer.
class TestProgramForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startup();
    void fonts_data();
    void fonts();
    void compute_data();
    void compute();
    void newThenCompute();
    void failures_data();
    void failures();
    void weightZeroStopsSilently();
    void deletingDigits_data();
    void deletingDigits();
    void menuDelete();
    void clampOnLeaving_data();
    void clampOnLeaving();
    void spinButtons_data();
    void spinButtons();
    void spinDoubleClick();
    void spinRepeatStopsWhenNotHeld_data();
    void spinRepeatStopsWhenNotHeld();
    void spinButtonsDrawTheColumn_data();
    void spinButtonsDrawTheColumn();
    void refusedTyping_data();
    void refusedTyping();
    void maskCheck_data();
    void maskCheck();
    void maskLeftAlone_data();
    void maskLeftAlone();
    void rightClicks_data();
    void rightClicks();
    void questions_data();
    void questions();
    void formKeysDoNothing_data();
    void formKeysDoNothing();
    void commandKeys_data();
    void commandKeys();
    void keysInsideABox_data();
    void keysInsideABox();
    void boxLettersInsideABox_data();
    void boxLettersInsideABox();
    void spinKeys_data();
    void spinKeys();
    void upperCase_data();
    void upperCase();
    void tabOrder();
    void pressGivesNoFocus_data();
    void pressGivesNoFocus();
    void chartFollowsCommands();
    void resultsOutOfDate_data();
    void resultsOutOfDate();
    void resultsDrawnWhole_data();
    void resultsDrawnWhole();
    void fieldShowsItsStartWhenLeft();
    void wheelLeavesChart();
    void examDateInTheLocale();
    void examDateFollowsTheCalendar_data();
    void examDateFollowsTheCalendar();

private:
    // Looks a child up by type and object name, and yields null when none has both. The form
    // itself is not among its own children, so rows that target the window use the name
    // "programform" and are resolved separately.
    template <class T> T *child(const char *name) { return m_form->findChild<T *>(name); }
    // A right click as the window system sends it: the press, then the context-menu request.
    void rightClick(QWidget *w, QPoint pos = QPoint());
    void closeEditMenu();
    // Offscreen, a window does not get the activation back when a menu or a box closes.
    void reactivate();
    // Clicks the Compute icon. The icon takes no focus, so the field being edited is not left and
    // its limits are not applied before Compute reads it.
    void clickCompute() { QTest::mouseClick(m_form->Image10, Qt::LeftButton); }

    // Built anew by init for each row and destroyed by cleanup, so no test sees the fields,
    // results or focus left by another.
    std::unique_ptr<Tprogramform> m_form;
    std::unique_ptr<BoxAnswerer> m_boxes;
    // The time the window's clock reads, once a test hands it one.
    QDateTime m_now;
};

// Runs before each test row. The tests rely on a window that is exposed and active, because focus,
// key and menu behaviour depends on activation.
void TestProgramForm::init()
{
    // The answerer comes before the window, so that a box raised while the window starts is
    // recorded too. It also exists by the time any check below can end this function early.
    m_boxes = std::make_unique<BoxAnswerer>();
    m_form = std::make_unique<Tprogramform>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// Runs after each test row, failed or not, and adds two checks to all of them: no box came that
// the test had not announced, and no announced box failed to come. Tests that expect silence can
// therefore rely on it without checking for boxes themselves.
void TestProgramForm::cleanup()
{
    // A check on leaving a field runs just after the focus moved: let it show what it has.
    QCoreApplication::sendPostedEvents();
    // The clipboard is shared by the whole process, so text put there by one paste test must not
    // reach the next.
    QApplication::clipboard()->clear();
    // Both findings are copied out before the objects go, and verified only after that. QVERIFY2
    // returns from the function when it fails, so checking earlier would leave the window and the
    // answerer alive.
    const QStringList unexpected = m_boxes->unexpected();
    const bool answered = m_boxes->allAnswered();
    // The window goes before the answerer, so the answerer still exists while the window is being
    // torn down.
    m_form.reset();
    m_boxes.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected box: " + unexpected.join(" | ")));
    QVERIFY2(answered, "an expected box never came");
}

void TestProgramForm::rightClick(QWidget *w, QPoint pos)
{
    // A null point stands for the middle of the widget. As a consequence the corner (0, 0) cannot
    // be asked for, since QPoint(0, 0) is null as well.
    if (pos.isNull())
        pos = w->rect().center();
    QTest::mousePress(w, Qt::RightButton, {}, pos);
    // QTest's mouse functions send no context-menu request, so it is built by hand with both the
    // local and the global position. sendEvent delivers it at once: a question opened by the
    // request has been answered by the time it returns, and the release follows only then.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &menu);
    QTest::mouseRelease(w, Qt::RightButton, {}, pos);
}

// Waits for the edit menu opened by a right click, closes it and waits until the menu object
// itself is gone. Without the second wait, a later search for "EditMenu" could find the old one.
// It ends by giving the window its activation back, so keys sent next reach the focused field.
void TestProgramForm::closeEditMenu()
{
    // The pointer is assigned inside the retried condition, so it holds the menu found by the
    // last, successful try.
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = m_form->findChild<QMenu *>("EditMenu")) && menu->isVisible());
    menu->close();
    QTRY_VERIFY(!m_form->findChild<QMenu *>("EditMenu"));
    reactivate();
}

void TestProgramForm::reactivate()
{
    m_form->activateWindow();
    // A failed check here returns from this helper only. The test is marked as failed, but the
    // calling function carries on with its next line.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// Checks the state that many other tests take as given: the sample patient, 170 cm and 65 kg
// already computed, and the focus on the chart rather than in a field.
void TestProgramForm::startup()
{
    QCOMPARE(m_form->size(), QSize(769, 566));
    QVERIFY(m_form->windowFlags() & Qt::FramelessWindowHint);
    // Centring is measured against the full screen, not the area left free by panels. geometry()
    // is used for the window as well, so both centres are in screen coordinates.
    const QRect screen = m_form->screen()->geometry();
    QCOMPARE(m_form->geometry().center(), screen.center());
    QCOMPARE(m_form->EditNOM->text(), "CORPOREL");
    QCOMPARE(m_form->EditPRENOM->text(), "Alvenir");
    QCOMPARE(m_form->EditNAISSANCE->text(), "17/08/1972");
    // The examination date is the day of the window's clock; a clock of our own, so that
    // midnight passing during the test cannot change the day it shows.
    m_now = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
    // The lambda reads m_now at each call, so a test can move the time later by assigning the
    // member. The field is compared on the next line without waiting, which means that handing
    // over a clock must refresh the date at once.
    m_form->setClock([this] { return m_now; });
    QCOMPARE(m_form->EditEXAMEN->text(), "21/12/2026");
    QCOMPARE(m_form->EDITTAILLE->text(), "170");
    QCOMPARE(m_form->EDITPOIDS->text(), "65");
    // No Compute was clicked: the window must compute its starting values by itself and fill the
    // record as well as the fields.
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
    QCOMPARE(m_form->measurement().taille, 170);
    QCOMPARE(m_form->measurement().poids, 65);
    QCOMPARE(QApplication::focusWidget(), m_form->Chart1);
    // Long results show from their first digit.
    QCOMPARE(m_form->EDITIMC->cursorPosition(), 0);
}

void TestProgramForm::fonts_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("charHeight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window") << "programform"
                            << "Liberation Sans" << 11 << false;
    QTest::newRow("plain label") << "Label3"
                                 << "Liberation Sans" << 11 << false;
    QTest::newRow("bold label") << "Label14"
                                << "Liberation Sans" << 11 << true;
    QTest::newRow("credit line") << "Label1"
                                 << "Liberation Sans" << 19 << false;
    QTest::newRow("link label") << "AsUrlLabel1"
                                << "Liberation Sans" << 19 << false;
    QTest::newRow("edit field") << "EditNOM"
                                << "Liberation Sans" << 11 << false;
    QTest::newRow("spin field") << "EDITTAILLE"
                                << "Liberation Sans" << 11 << false;
}

void TestProgramForm::fonts()
{
    QFETCH(QString, widget);
    QFETCH(QString, family);
    QFETCH(int, charHeight);
    QFETCH(bool, bold);
    // findChild searches below the form and would not return the form itself, hence the special
    // case. The byte array from toLatin1 lives until the end of the statement, long enough for the
    // lookup.
    QWidget *w = widget == "programform" ? m_form.get() : child<QWidget>(widget.toLatin1());
    QCOMPARE(w->font().family(), family);
    // pixelSize is -1 for a font set in points, so this also proves that the sizes are given in
    // pixels and do not vary with the screen's resolution.
    QCOMPARE(w->font().pixelSize(), charHeight);
    QCOMPARE(w->font().bold(), bold);
    // Only the link label has a second font for the pointer resting on it. It must keep the size,
    // since a change of size would make the text jump, and it adds the underline.
    if (widget == "AsUrlLabel1") {
        const QFont hover = m_form->AsUrlLabel1->hoverFont();
        QCOMPARE(hover.pixelSize(), charHeight);
        QVERIFY(hover.underline());
    }
}

void TestProgramForm::compute_data()
{
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("poids");
    QTest::addColumn<QStringList>("results");
    // Two of the results can be followed by hand. The IMC is 80 / 1.80² = 24.69..., and Mosteller
    // is the square root of 180 × 80 / 3600, which is exactly 2 and is written without decimals.
    // The decimal sign is the French comma.
    QTest::newRow("180 cm, 80 kg")
        << "180"
        << "80" << QStringList{"24,6913580246914", "2,00735548151416", "1,99639509209302",
                               "2,0094826854705",  "2,00655982061742", "2"};
    // Compute reads the fields as typed: a height below the field's range is not raised first.
    QTest::newRow("1 cm, 200 kg below the limit")
        << "1"
        << "200" << QStringList{"2000000",           "0,691197302043979", "0,0682807733053358",
                                "0,358992897898864", "0,419251115996099", "0,235702260395516"};
}

void TestProgramForm::compute()
{
    QFETCH(QString, taille);
    QFETCH(QString, poids);
    QFETCH(QStringList, results);
    // setText places the values directly, without passing the key filter and without the field
    // being entered or left. So 1 cm, below the limit of 30, reaches Compute as it stands and
    // gives an IMC of 200 / 0.01² = 2000000.
    m_form->EDITTAILLE->setText(taille);
    m_form->EDITPOIDS->setText(poids);
    clickCompute();
    QCOMPARE(resultTexts(m_form.get()), results);
    // The record must hold the inputs that were used, because later checks for out-of-date results
    // and the printed sheet depend on them.
    QCOMPARE(m_form->measurement().taille, taille.toInt());
    QCOMPARE(m_form->measurement().poids, poids.toInt());
}

void TestProgramForm::newThenCompute()
{
    // New has to leave the examination date alone, both when it clears the form and after the
    // Compute that follows, so the text is kept for comparison.
    const QString examDate = m_form->EditEXAMEN->text();
    QTest::mouseClick(m_form->Image5, Qt::LeftButton);
    QCOMPARE(m_form->EditNOM->text(), "");
    QCOMPARE(m_form->EditPRENOM->text(), "");
    // The two views of an empty mask differ: text() gives blanks where digits are absent but keeps
    // the separators, ten characters in all, while displayText() shows underscores in those
    // places.
    QCOMPARE(m_form->EditNAISSANCE->text(), "  /  /    ");
    QCOMPARE(m_form->EditNAISSANCE->displayText(), "__/__/____");
    QCOMPARE(m_form->EditEXAMEN->text(), examDate);
    QCOMPARE(m_form->EDITTAILLE->text(), "150");
    QCOMPARE(m_form->EDITTAILLE->value(), 150);
    QCOMPARE(m_form->EDITPOIDS->value(), 50);
    // Six null strings compare equal to six empty ones in Qt, so this checks that each result
    // field is blank.
    QCOMPARE(resultTexts(m_form.get()), QStringList(6, QString()));
    QCOMPARE(m_form->measurement().boyd, 0.0);
    QCOMPARE(m_form->measurement().mosteller, 0.0);
    // New computes nothing: the record keeps the height and weight of the last Compute.
    QCOMPARE(m_form->measurement().taille, 170);
    QCOMPARE(QApplication::focusWidget(), m_form->EditNOM);

    // After New the fields hold 150 cm and 50 kg, so Compute without further typing must give the
    // reference results for that pair.
    clickCompute();
    QCOMPARE(m_form->EDITIMC->text(), reference::results150x50[reference::Imc]);
    QCOMPARE(m_form->EDITMOSTELLER->text(), reference::results150x50[reference::Mosteller]);
    QCOMPARE(m_form->EditEXAMEN->text(), examDate);
    // The icon took no focus.
    QCOMPARE(QApplication::focusWidget(), m_form->EditNOM);
}

void TestProgramForm::failures_data()
{
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("poids");
    QTest::addColumn<QString>("message");
    // The three arithmetic rows differ in what is zero. A height of 0 under a weight of 65 is a
    // division of a non-zero number by zero, while 0 over 0 is an invalid operation and gets the
    // other message. The weight is written "00" because the exact text "0" stops Compute silently
    // before the arithmetic.
    QTest::newRow("height 0") << "0"
                              << "65" << kZeroDivide;
    QTest::newRow("weight 00") << "170"
                               << "00" << kZeroDivide;
    QTest::newRow("height 0, weight 00") << "0"
                                         << "00" << kInvalidOp;
    QTest::newRow("empty weight") << "170"
                                  << "" << kNotInteger.arg("");
    QTest::newRow("empty height") << ""
                                  << "65" << kNotInteger.arg("");
}

void TestProgramForm::failures()
{
    QFETCH(QString, taille);
    QFETCH(QString, poids);
    QFETCH(QString, message);
    m_form->EDITTAILLE->setText(taille);
    m_form->EDITPOIDS->setText(poids);
    // Has to come before the click: the error display is modal, so clickCompute returns only once
    // the box has been answered.
    m_boxes->expect("ErrorDisplay", "OK");
    clickCompute();
    QCOMPARE(m_boxes->seen().size(), 1);
    QCOMPARE(m_boxes->seen().front().text, message);
    // The title ends in a blank, which is part of the comparison.
    QCOMPARE(m_boxes->seen().front().title, "MENSOLIN Version 1.0 ");
    // A failed Compute must not leave a mixture: all six fields still show the results of
    // start-up, none of them cleared or partly replaced.
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
}

// A weight written exactly "0" ends Compute before the computation: no box, and the results of
// the last Compute stay.
void TestProgramForm::weightZeroStopsSilently()
{
    m_form->EDITTAILLE->setText("180");
    m_form->EDITPOIDS->setText("0");
    clickCompute();
    QVERIFY(m_boxes->seen().isEmpty());
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
    QCOMPARE(m_form->Chart1->bars().size(), 5);
    // Bar 0 is Boyd's. Its value must still match the record, which shows that neither the
    // record's result nor the chart was touched by the Compute that stopped.
    QCOMPARE(m_form->Chart1->bars()[0].value, m_form->measurement().boyd);
    // The record has already taken the weight 0 although the results shown are still those for 65
    // kg. The inputs are stored before the stop, so the record's weight alone does not say what
    // the results belong to.
    QCOMPARE(m_form->measurement().poids, 0);
}

void TestProgramForm::deletingDigits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("imc");
    // The rows start from New's values, 150 and 50. Removing the first character of "50" leaves
    // "0", the text that stops Compute without a message, so the IMC stays blank as New left it.
    QTest::newRow("the 5 of weight 50, Compute stops") << "EDITPOIDS" << 0 << 1 << "0"
                                                       << ""
                                                       << "";
    QTest::newRow("both digits of weight 50")
        << "EDITPOIDS" << 0 << 2 << "" << kNotInteger.arg("") << "";
    // With the 1 gone the height is 50 cm, and 50 / 0.50² = 200. In the next row, removing the
    // character at position 2 of "150" leaves 15 cm, and 50 / 0.15² = 2222.22... Neither height is
    // raised to 30, because the field is not left.
    QTest::newRow("the 1 of height 150, 50 cm") << "EDITTAILLE" << 0 << 1 << "50"
                                                << ""
                                                << "200";
    QTest::newRow("the 0 of height 150") << "EDITTAILLE" << 2 << 1 << "15"
                                         << ""
                                         << "2222,22222222222";
}

void TestProgramForm::deletingDigits()
{
    QFETCH(QString, field);
    QFETCH(int, position);
    QFETCH(int, deletes);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, imc);
    QTest::mouseClick(m_form->Image5, Qt::LeftButton);
    auto *spin = child<TFlatSpinEditInteger>(field.toLatin1());
    // A left click gives a spin field no focus, so the test enters it with a right click and
    // dismisses the menu that comes with it. Only then do the caret position and the Delete keys
    // apply to the field.
    rightClick(spin);
    QCOMPARE(QApplication::focusWidget(), spin);
    closeEditMenu();
    spin->setCursorPosition(position);
    for (int i = 0; i < deletes; ++i)
        QTest::keyClick(spin, Qt::Key_Delete);
    QCOMPARE(spin->text(), text);
    if (!message.isEmpty())
        m_boxes->expect("ErrorDisplay", "OK");
    clickCompute();
    if (message.isEmpty()) {
        QCOMPARE(m_form->EDITIMC->text(), imc);
    } else {
        QCOMPARE(m_boxes->seen().size(), 1);
        QCOMPARE(m_boxes->seen().front().text, message);
        // The results are blank rather than the start-up ones, because New cleared them before the
        // failing Compute.
        QCOMPARE(resultTexts(m_form.get()), QStringList(6, QString()));
    }
}

// Uses the edit menu's delete entry in a spin field, a way of emptying the field without the
// keyboard. The value must then stay empty when the field is left, instead of being raised to the
// lower limit.
void TestProgramForm::menuDelete()
{
    TFlatSpinEditInteger *spin = m_form->EDITPOIDS;
    rightClick(spin);
    closeEditMenu();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(spin->selectedText(), "65");
    // The second right click must keep the selection made by Ctrl+A. If it dropped the selection
    // there would be nothing to delete, and the entry would not be enabled.
    rightClick(spin);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = m_form->findChild<QMenu *>("EditMenu")) && menu->isVisible());
    // The entry is found by its caption. The captions are collected along the way so that a
    // failure lists what the menu did offer.
    QAction *del = nullptr;
    QStringList texts;
    for (QAction *a : menu->actions()) {
        texts << a->text();
        if (a->text() == "Supprimer")
            del = a;
    }
    QVERIFY2(del, qPrintable(texts.join(" | ")));
    QVERIFY(del->isEnabled());
    // trigger() runs the action without a click, so the menu is still open afterwards and has to
    // be closed separately.
    del->trigger();
    closeEditMenu();
    QCOMPARE(spin->text(), "");
    // Leaving the field leaves an empty text empty.
    QTest::mouseClick(m_form->EditNOM, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), m_form->EditNOM);
    QCOMPARE(spin->text(), "");
}

// The limits are 30 to 250 for the height and 1 to 200 for the weight. A value outside moves to
// the nearer limit, so 900 becomes 200 and "00" becomes 1; a value inside keeps its text, and an
// empty text is not treated as a number at all.
void TestProgramForm::clampOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("height 0 goes to 30") << "EDITTAILLE"
                                         << "0"
                                         << "30";
    QTest::newRow("height 50 stays") << "EDITTAILLE"
                                     << "50"
                                     << "50";
    QTest::newRow("height 5 goes to 30") << "EDITTAILLE"
                                         << "5"
                                         << "30";
    QTest::newRow("weight 00 goes to 1") << "EDITPOIDS"
                                         << "00"
                                         << "1";
    QTest::newRow("weight 20 stays") << "EDITPOIDS"
                                     << "20"
                                     << "20";
    QTest::newRow("weight 900 goes to 200") << "EDITPOIDS"
                                            << "900"
                                            << "200";
    QTest::newRow("empty stays empty") << "EDITPOIDS"
                                       << ""
                                       << "";
}

void TestProgramForm::clampOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, after);
    auto *spin = child<TFlatSpinEditInteger>(field.toLatin1());
    spin->setText(text);
    // Enters the field so that it can be left later. The comparison after the menu closes shows
    // that gaining the focus does not apply the limits; only the loss of it does.
    rightClick(spin);
    closeEditMenu();
    QCOMPARE(spin->text(), text);
    // The first-name field accepts the focus on a click, which is what makes the spin field lose
    // it.
    QTest::mouseClick(m_form->EditPRENOM, Qt::LeftButton);
    QCOMPARE(spin->text(), after);
}

namespace {
// A spin field's button by its name; none for Button::None.
QAbstractButton *spinButton(TFlatSpinEditInteger *spin, Button which)
{
    // Returning null for None lets a test treat "no button pressed" as one more row, skipping the
    // press and the release with a plain if.
    if (which == Button::None)
        return nullptr;
    return spin->findChild<QAbstractButton *>(which == Button::Up ? "UpButton" : "DownButton");
}
} // namespace

void TestProgramForm::spinButtons_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Button>("button");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<int>("end");
    QTest::newRow("click up") << "EDITTAILLE" << Button::Up << 170 << false << 171;
    QTest::newRow("click down") << "EDITPOIDS" << Button::Down << 65 << false << 64;
    QTest::newRow("click up at the limit") << "EDITTAILLE" << Button::Up << 250 << false << 250;
    QTest::newRow("click down at the limit") << "EDITPOIDS" << Button::Down << 1 << false << 1;
    // Three steps lead from 247 to 250. With a delay of 400 ms and an interval of 100 ms the
    // repeats fall at about 400, 500 and 600 ms, well within the time the test waits. Further
    // repeats and the final release must not go past the limit.
    QTest::newRow("hold up from 247 stops at 250")
        << "EDITTAILLE" << Button::Up << 247 << true << 250;
    QTest::newRow("hold down from 4 stops at 1") << "EDITPOIDS" << Button::Down << 4 << true << 1;
}

void TestProgramForm::spinButtons()
{
    QFETCH(QString, field);
    QFETCH(Button, button);
    QFETCH(int, start);
    QFETCH(bool, hold);
    QFETCH(int, end);
    auto *spin = child<TFlatSpinEditInteger>(field.toLatin1());
    spin->setValue(start);
    QAbstractButton *b = spinButton(spin, button);
    QVERIFY(b);
    // buttonRect is where the field itself places the column's halves. The real button has to
    // cover the same rectangle, or clicks and drawing would disagree.
    QCOMPARE(b->geometry(), TFlatSpinEditInteger::buttonRect(spin->size(), button));
    QVERIFY(b->autoRepeat());
    QCOMPARE(b->autoRepeatDelay(), 400);
    QCOMPARE(b->autoRepeatInterval(), 100);
    // Assistive technologies see a push button they can press, named for what it does.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(b);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name),
             QString(button == Button::Up ? "Augmenter" : "Diminuer"));
    const QPoint at = b->rect().center();
    // Press and release are sent separately so that the state between them can be seen, and so
    // that the hold rows can wait for the repeats in between.
    QTest::mousePress(b, Qt::LeftButton, {}, at);
    QVERIFY(b->isDown());
    if (hold)
        QTRY_COMPARE(spin->value(), end);
    QTest::mouseRelease(b, Qt::LeftButton, {}, at);
    QVERIFY(!b->isDown());
    QCOMPARE(spin->value(), end);
    QCOMPARE(spin->text(), QString::number(end));
    // Stepping by mouse must not move the focus into the spin field: it remains where start-up put
    // it.
    QCOMPARE(QApplication::focusWidget(), m_form->Chart1);
    // A press that leaves the button before its release steps nothing.
    QTest::mousePress(b, Qt::LeftButton, {}, at);
    // Moves the pointer 20 pixels to the left of the button with the mouse button still down. The
    // button must come up at once, and the release outside must not count as a click.
    QTest::mouseMove(b, QPoint(-20, at.y()));
    QVERIFY(!b->isDown());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, at.y()));
    QCOMPARE(spin->value(), end);
}

void TestProgramForm::spinDoubleClick()
{
    // Two quick clicks on the up button, which the window system reports as a double click,
    // are two steps.
    TFlatSpinEditInteger *spin = m_form->EDITTAILLE;
    spin->setValue(170);
    QAbstractButton *up = spinButton(spin, Button::Up);
    // Sent to the native window rather than to the button, so the events take the route of real
    // input and Qt chooses the widget under the pointer. The position must therefore be mapped
    // from the button to the form. Press, release, second press and release give 170, 171, 172.
    QTest::mouseDClick(m_form->windowHandle(), Qt::LeftButton, {},
                       up->mapTo(m_form.get(), up->rect().center()));
    QCOMPARE(spin->text(), QString("172"));
}

void TestProgramForm::spinRepeatStopsWhenNotHeld_data()
{
    // What happens while the weight's up button is held, each of which takes the button's
    // release away from it.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("a right click over the button: the edit menu") << "right click";
    QTest::newRow("the Menu key: the Quit question") << "menu key";
    QTest::newRow("another window is activated") << "deactivate";
}

void TestProgramForm::spinRepeatStopsWhenNotHeld()
{
    QFETCH(QString, meanwhile);
    TFlatSpinEditInteger *spin = m_form->EDITPOIDS;
    spin->setValue(65);
    QAbstractButton *up = spinButton(spin, Button::Up);
    const QPoint at = up->rect().center();
    QTest::mousePress(up, Qt::LeftButton, {}, at);
    // Two repeats must have happened before the interruption, which proves that the button was
    // really repeating and that the stop seen later was caused by the interruption.
    QTRY_VERIFY(spin->value() >= 67);
    // Declared outside the branches so that the second window stays open until the end of the
    // test. Inside the last branch it would be destroyed before the checks on the stopped value.
    QWidget other;
    if (meanwhile == "right click") {
        rightClick(up, at);
        QVERIFY(!up->isDown());
        closeEditMenu();
    } else if (meanwhile == "menu key") {
        // The question is modal and is answered while sendEvent is still running, so the answer
        // must be arranged first. The button's release never arrives during that time, and the
        // repeat must stop all the same.
        m_boxes->expect("Confirmation", "Non");
        // A context-menu request with the reason Keyboard is what Qt delivers for the Menu key.
        // The chart has the focus, so it receives the request.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(),
                              m_form->Chart1->mapToGlobal(QPoint()));
        QApplication::sendEvent(m_form->Chart1, &key);
        QCOMPARE(m_boxes->seen().size(), 1);
        QCOMPARE(m_boxes->seen().front().text, kQuitQuestion);
        reactivate();
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QVERIFY(!up->isDown());
    const int stopped = spin->value();
    // Guards the next check: a value that had run up to the limit of 200 would also stay
    // unchanged, although the button was still repeating.
    QVERIFY(stopped < 200);
    // Ten repeats' worth of time: the value stays where it stopped.
    QTest::qWait(1000);
    QCOMPARE(spin->value(), stopped);
    // The release that finally comes steps nothing either.
    QTest::mouseRelease(up, Qt::LeftButton, {}, at);
    QCOMPARE(spin->value(), stopped);
    QCOMPARE(spin->text(), QString::number(stopped));
}

void TestProgramForm::spinButtonsDrawTheColumn_data()
{
    QTest::addColumn<Button>("pressed");
    QTest::newRow("both up") << Button::None;
    QTest::newRow("up button down") << Button::Up;
    QTest::newRow("down button down") << Button::Down;
}

void TestProgramForm::spinButtonsDrawTheColumn()
{
    // The field draws the whole column; each button on top redraws its own part of it and must
    // show exactly what the field shows there, pressed or not.
    QFETCH(Button, pressed);
    TFlatSpinEditInteger *spin = m_form->EDITPOIDS;
    // For the row without a pressed button spinButton gives null, and both the press and the
    // matching release are skipped.
    if (QAbstractButton *b = spinButton(spin, pressed))
        QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    // Two pictures of the same state: first with the buttons in place, then with them hidden so
    // that only the field's own drawing shows. The press stays in effect during both, since the
    // field must draw the pressed look too.
    const QImage withButtons = spin->grab().toImage();
    spinButton(spin, Button::Up)->hide();
    spinButton(spin, Button::Down)->hide();
    const QImage columnAlone = spin->grab().toImage();
    spinButton(spin, Button::Up)->show();
    spinButton(spin, Button::Down)->show();
    // Released outside the button, so that undoing the press does not step the value.
    if (QAbstractButton *b = spinButton(spin, pressed))
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, 0));
    QCOMPARE(withButtons, columnAlone);
    // Pressed, the button is filled with the border colour, with a white arrow.
    const QRect r = TFlatSpinEditInteger::buttonRect(spin->size(), Button::Up);
    // The right-hand top corner lies in the button's filled area when pressed. Comparing two truth
    // values checks both directions at once: the border colour must be there with the up button
    // pressed, and must not be there in the other two rows.
    const QColor corner = withButtons.pixelColor(r.topRight());
    QCOMPARE(corner == spin->borderColor(), pressed == Button::Up);
    // The centre of the up button falls on its arrow, which is white only while that button is
    // pressed.
    QCOMPARE(withButtons.pixelColor(r.center()) == QColor(Qt::white), pressed == Button::Up);
}

void TestProgramForm::refusedTyping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << "7";
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a";
    QTest::newRow("minus") << int(Qt::Key_Minus) << int(Qt::NoModifier) << "-";
    QTest::newRow("blank") << int(Qt::Key_Space) << int(Qt::NoModifier) << " ";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "";
    QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << "";
    QTest::newRow("paste by Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "";
    QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier) << "";
}

void TestProgramForm::refusedTyping()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    // The 9 serves both ways: an accepted paste would put it into the field, and an accepted cut
    // would replace it on the clipboard with "170".
    QApplication::clipboard()->setText("9");
    TFlatSpinEditInteger *spin = m_form->EDITTAILLE;
    rightClick(spin);
    closeEditMenu();
    // With the whole text selected any accepted key would change it.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    // sendKeyEvent takes the key, its text and the modifiers separately, so one line covers plain
    // characters, Backspace and the shortcuts. For the shortcuts the text is empty, and only the
    // key and modifiers identify them.
    QTest::sendKeyEvent(QTest::Click, spin, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spin->text(), "170");
    QCOMPARE(QApplication::clipboard()->text(), "9");
}

void TestProgramForm::maskCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("message");
    // The caret counts the separators. In "12/08/    " the digits fill positions 0, 1, 3 and 4,
    // the slashes 2 and 5, so the first absent digit is at 6.
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("held");
    QTest::newRow("a missing digit, Tab") << "1208"
                                          << "Tab" << kMaskError << 6 << "12/08/    ";
    QTest::newRow("a missing digit, Enter") << "1208"
                                            << "Enter" << kMaskError << 6 << "12/08/    ";
    QTest::newRow("a missing digit, click into the surname")
        << "1208"
        << "EditNOM" << kMaskError << 6 << "12/08/    ";
    QTest::newRow("a missing digit, click into the first name")
        << "1208"
        << "EditPRENOM" << kMaskError << 6 << "12/08/    ";
    // A date that fills the mask but is no day of the calendar, or lies after the examination,
    // is refused as a missing digit is, the error naming the fault.
    const QString escape = QStringLiteral(". Utiliser Echap pour abandonner les modifications.");
    const QString bad = QString::fromUtf8("Date de naissance incorrecte : ");
    // The date 31/02/2030 is also later than the examination of 21/12/2026, yet the message speaks
    // of the calendar: an impossible day is reported before any comparison with the examination.
    // The caret goes to the day, at 0.
    QTest::newRow("31 February, Tab")
        << "31022030"
        << "Tab" << bad + QString::fromUtf8("février 2030 n'a que 28 jours") + escape << 0
        << "31/02/2030";
    QTest::newRow("29 February of a common year, Enter")
        << "29021999"
        << "Enter" << bad + QString::fromUtf8("février 1999 n'a que 28 jours") + escape << 0
        << "29/02/1999";
    // Here the month is at fault, so the caret goes to position 3, the first digit of the month,
    // and not to the day.
    QTest::newRow("month 13, click into the surname")
        << "12131990"
        << "EditNOM" << bad + QString::fromUtf8("il n'y a pas de mois 13") + escape << 3
        << "12/13/1990";
    // The Print icon leaves the focus in the field: Print checks it as leaving would, and
    // prints nothing.
    QTest::newRow("after the examination, Print")
        << "01012999"
        << "Image11"
        << bad + QString::fromUtf8("elle est postérieure à la date de l'examen (21/12/2026)") +
               escape
        << 0 << "01/01/2999";
    QTest::newRow("a missing digit, Print") << "1208"
                                            << "Image11" << kMaskError << 6 << "12/08/    ";
}

void TestProgramForm::maskCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, exit);
    QFETCH(QString, message);
    QFETCH(int, caret);
    QFETCH(QString, held);
    // The message of one row contains the examination date, so the clock is set to the day that
    // the row expects.
    m_now = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
    m_form->setClock([this] { return m_now; });
    QVector<PrintSnapshot> printed;
    // Replaces the printing by a list, so the Print rows can show that nothing was sent to paper.
    // The two window makers are not needed here.
    m_form->setCommandWindows(nullptr, nullptr,
                              [&printed](const PrintSnapshot &s) { printed.append(s); });
    TFlatMaskEdit *date = m_form->EditNAISSANCE;
    // New blanks the date before the field is entered. The blank mask is thus the text that Escape
    // must bring back further down.
    QTest::mouseClick(m_form->Image5, Qt::LeftButton);
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(3, 5));
    QCOMPARE(QApplication::focusWidget(), date);
    QTest::keyClicks(date, typed);
    m_boxes->expect("ErrorDisplay", "OK");
    if (exit == "Tab")
        QTest::keyClick(date, Qt::Key_Tab);
    else if (exit == "Enter")
        QTest::keyClick(date, Qt::Key_Return);
    else
        QTest::mouseClick(child<QWidget>(exit.toLatin1()), Qt::LeftButton);
    // The check on leaving may run just after the focus has moved, so the box is waited for
    // instead of being expected at once.
    QTRY_COMPARE(m_boxes->seen().size(), 1);
    QCOMPARE(m_boxes->seen().front().text, message);
    // The form's own focusWidget is asked first, because it names the focused child even while the
    // window is not active. The application's focus widget can be compared only after the window
    // has its activation back.
    QTRY_COMPARE(m_form->focusWidget(), date);
    reactivate();
    QCOMPARE(QApplication::focusWidget(), date);
    QCOMPARE(date->cursorPosition(), caret);
    QCOMPARE(date->text(), held);
    QVERIFY(printed.isEmpty());
    // Escape puts back the text of the moment the field got the focus; leaving is then free.
    QTest::keyClick(date, Qt::Key_Escape);
    QCOMPARE(date->text(), "  /  /    ");
    // The restored blank mask counts as unchanged and must let the focus go. The posted events are
    // then run, so that a late second check would show up in the count of boxes, which has to stay
    // at one.
    QTest::keyClick(date, Qt::Key_Tab);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QApplication::focusWidget(), m_form->EditEXAMEN);
    QCOMPARE(m_boxes->seen().size(), 1);
}

void TestProgramForm::maskLeftAlone_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // The text is set by the program before the field is entered and nothing is typed, so an
    // incomplete date passes: the check concerns changes made while the field had the focus.
    QTest::newRow("incomplete but not changed") << "12/08/"
                                                << ""
                                                << "12/08/    ";
    QTest::newRow("complete date typed") << ""
                                         << "17081972"
                                         << "17/08/1972";
    // The letters are dropped one by one, leaving 12, a slash, then 08, 1990. The slash arrives
    // when the day is already full, so it does not skip the month.
    QTest::newRow("letters refused, digits kept") << ""
                                                  << "a1b2/c0d8e1f9g9h0"
                                                  << "12/08/1990";
    // A slash after a single digit leaves the second place of the part blank and moves on, so
    // "1/8/1972" becomes "1 /8 /1972". Such blanks in the day or month do not hold the focus back,
    // while an absent year does.
    QTest::newRow("separators end the day and the month") << ""
                                                          << "1/8/1972"
                                                          << "1 /8 /1972";
    // Typing over an existing date must not leave old digits behind: 3 replaces the 1 of "17", and
    // the slash then blanks the 7, giving "3 " and not "37".
    QTest::newRow("separators over a date") << "17/08/1972"
                                            << "3/11/2001"
                                            << "3 /11/2001";
    QTest::newRow("day and month left empty") << ""
                                              << "//1972"
                                              << "  /  /1972";
}

void TestProgramForm::maskLeftAlone()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    TFlatMaskEdit *date = m_form->EditNAISSANCE;
    date->setText(before);
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(3, 5));
    // The click may place the caret anywhere near the left edge, so the position is set explicitly
    // before typing.
    date->setCursorPosition(0);
    QTest::keyClicks(date, typed);
    QTest::keyClick(date, Qt::Key_Tab);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QApplication::focusWidget(), m_form->EditEXAMEN);
    QCOMPARE(date->text(), after);
}

// Three outcomes are possible: the quit question, the edit menu of a text field, or nothing at
// all. A null point in a row means the centre of the target; explicit points pick a spot inside a
// large widget.
void TestProgramForm::rightClicks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("label") << "Label3" << QPoint() << "quit";
    QTest::newRow("command caption") << "Label26" << QPoint() << "quit";
    QTest::newRow("disc picture") << "Image3" << QPoint(268, 194) << "quit";
    QTest::newRow("command icon") << "Image5" << QPoint() << "quit";
    QTest::newRow("link label") << "AsUrlLabel1" << QPoint() << "quit";
    QTest::newRow("chart") << "Chart1" << QPoint() << "quit";
    QTest::newRow("background") << "programform" << QPoint(700, 545) << "quit";
    QTest::newRow("header strip") << "GradPan1" << QPoint(20, 20) << "nothing";
    QTest::newRow("logo") << "Image1" << QPoint() << "nothing";
    QTest::newRow("surname field") << "EditNOM" << QPoint() << "menu";
    QTest::newRow("result field") << "EDITIMC" << QPoint() << "menu";
    QTest::newRow("date field") << "EditNAISSANCE" << QPoint() << "menu";
}

void TestProgramForm::rightClicks()
{
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(QString, outcome);
    QWidget *w = target == "programform" ? m_form.get() : child<QWidget>(target.toLatin1());
    QVERIFY(w);
    // The question is answered during the right click itself, so the answer must be arranged
    // before it. In the rows without a question, a box that came anyway would be reported by
    // cleanup.
    if (outcome == "quit")
        m_boxes->expect("Confirmation", "Non");
    rightClick(w, at);
    if (outcome == "quit") {
        QCOMPARE(m_boxes->seen().size(), 1);
        QCOMPARE(m_boxes->seen().front().text, kQuitQuestion);
    } else if (outcome == "menu") {
        // The right click gives the focus even to a result field, which a left click does not.
        QCOMPARE(QApplication::focusWidget(), w);
        closeEditMenu();
    } else {
        QVERIFY(!m_form->findChild<QMenu *>("EditMenu"));
    }
    QVERIFY(m_form->isVisible());
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
}

void TestProgramForm::questions_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    const QString quit = kQuitQuestion;
    const QString print = kPrintQuestion;
    QTest::newRow("Quit, Non") << "Image8" << quit << "Non";
    QTest::newRow("Quit, Escape") << "Image8" << quit << "Escape";
    QTest::newRow("Print, Non") << "Image11" << print << "Non";
    QTest::newRow("Print, Escape") << "Image11" << print << "Escape";
    QTest::newRow("close from the window system, Non") << "close" << quit << "Non";
}

void TestProgramForm::questions()
{
    QFETCH(QString, icon);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    bool quitCalled = false;
    connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { quitCalled = true; });
    m_boxes->expect("Confirmation", answer);
    // Closing through the window system must go through the same question as the Quit icon, and
    // the answer "Non" must keep the window open.
    if (icon == "close")
        m_form->close();
    else
        QTest::mouseClick(child<QWidget>(icon.toLatin1()), Qt::LeftButton);
    QCOMPARE(m_boxes->seen().size(), 1);
    QCOMPARE(m_boxes->seen().front().title, "Confirmation");
    QCOMPARE(m_boxes->seen().front().text, question);
    QVERIFY(m_form->isVisible());
    QVERIFY(!quitCalled);
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
}

// On a plain QDialog, Escape rejects the dialog and Return may click a default button. These rows
// cover the three keys that could end the window that way.
void TestProgramForm::formKeysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestProgramForm::formKeysDoNothing()
{
    // The window is a dialog underneath: its keys must neither hide it nor end it.
    QFETCH(int, key);
    QCOMPARE(QApplication::focusWidget(), m_form->Chart1);
    // The key is sent twice by different routes: through the native window, where Qt passes it to
    // the focused chart, and then straight to the form, which would act on it as a dialog.
    QTest::keyClick(m_form->windowHandle(), Qt::Key(key));
    QTest::keyClick(m_form.get(), Qt::Key(key));
    QVERIFY(m_form->isVisible());
    // A rejected dialog has the result 0 too, so this line alone catches only an acceptance. The
    // visibility check above it is the one that notices a rejection.
    QCOMPARE(m_form->result(), 0);
    QVERIFY(m_boxes->seen().isEmpty());
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
}

void TestProgramForm::commandKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+N: Nouveau") << "Ctrl+N"
                                     << "new";
    QTest::newRow("F9: Calculer") << "F9"
                                  << "compute";
    QTest::newRow("Ctrl+Return: Calculer") << "Ctrl+Return"
                                           << "compute";
    QTest::newRow("Ctrl+Enter on the keypad: Calculer") << "Ctrl+Enter"
                                                        << "compute";
    QTest::newRow("Ctrl+P: Imprimer") << "Ctrl+P"
                                      << "print";
    QTest::newRow("F1: Formules") << "F1"
                                  << "formulas";
    QTest::newRow("Shift+F1: A propos") << "Shift+F1"
                                        << "about";
    QTest::newRow("Ctrl+Q: Quitter") << "Ctrl+Q"
                                     << "quit";
}

// Each key does what a click on its icon does, from a field that keeps the focus, as it keeps it
// through a click on an icon.
void TestProgramForm::commandKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, command);
    TForm formules, propos;
    formules.setObjectName("FormuleForm");
    propos.setObjectName("ProposForm");
    m_form->setCommandWindows([&formules] { return &formules; }, [&propos] { return &propos; }, {});
    QString shown;
    // The name is noted when a window is finished, which also shows that it was opened. For
    // commands that open none, the text stays empty.
    for (TForm *window : {&formules, &propos})
        connect(window, &QDialog::finished, this,
                [&shown, window] { shown = window->objectName(); });
    // A modal window shown by the key is closed as soon as it is up.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        if (auto *form = qobject_cast<TForm *>(QApplication::activeModalWidget()))
            form->Close();
    });
    // A modal window keeps the key call from returning, so only something running in its event
    // loop can close it. The timer fires each 10 ms, and the cast to TForm leaves message boxes to
    // the answerer.
    closer.start(10);
    if (command == "print")
        m_boxes->expect("Confirmation", "Non");
    if (command == "quit")
        m_boxes->expect("Confirmation", "Non");

    // Changing the height without computing makes the outcomes distinguishable: only Compute gives
    // results for 180 cm, New goes back to 150, and the others leave the 180 with the results for
    // 170.
    m_form->EDITTAILLE->setText("180");
    m_form->EditPRENOM->setFocus(Qt::OtherFocusReason);
    QTest::keySequence(m_form->EditPRENOM, QKeySequence(keys));

    // The IMC is 65 / 1.80² = 20.06..., and Mosteller is the square root of 180 × 65 / 3600,
    // 1.8027...
    const QStringList results180x65 = {"20,0617283950617", "1,79226553799072", "1,8277694985587",
                                       "1,80585543909394", "1,79454816809912", "1,80277563773199"};
    QCOMPARE(resultTexts(m_form.get()), command == "new"       ? QStringList(6, QString())
                                        : command == "compute" ? results180x65
                                                               : reference::results170x65);
    QCOMPARE(m_form->EDITTAILLE->text(), QString(command == "new" ? "150" : "180"));
    QCOMPARE(m_form->EditNOM->text(), QString(command == "new" ? "" : "CORPOREL"));
    QCOMPARE(shown, command == "formulas" ? QString("FormuleForm")
                    : command == "about"  ? QString("ProposForm")
                                          : QString());
    QStringList questions;
    for (const BoxAnswerer::Seen &box : m_boxes->seen())
        questions << box.text;
    // The height changed without a Compute: Print's question names what the results belong to.
    const QString stalePrintQuestion = "Les résultats affichés ont été calculés pour 170 cm et 65 "
                                       "kg, et non pour la taille et le poids saisis. " +
                                       kPrintQuestion;
    QCOMPARE(questions, command == "print"  ? QStringList{stalePrintQuestion}
                        : command == "quit" ? QStringList{kQuitQuestion}
                                            : QStringList());
    // New puts the focus in the surname, as its icon does; every other command leaves it.
    QCOMPARE(m_form->focusWidget(), command == "new" ? m_form->EditNOM : m_form->EditPRENOM);
    QVERIFY(m_form->isVisible());
}

void TestProgramForm::keysInsideABox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    // Nine keys against three kinds of box give 27 rows. Besides the command keys there is Alt+T,
    // which would move the focus to the height field if it reached the window behind the box.
    const char *const keys[] = {"Ctrl+Return", "Ctrl+Enter", "F9",     "Ctrl+N", "Ctrl+P",
                                "F1",          "Shift+F1",   "Ctrl+Q", "Alt+T"};
    for (const char *box : {"Quit", "Print", "error"})
        for (const char *key : keys)
            QTest::addRow("%s question, %s", box, key) << box << key;
}

// While a question or the error display is open, none of the window's command keys does
// anything: the box stays open with its focus on "Oui" (which Ctrl+Entrée would click), no other
// window or box opens, and once the box is answered "Non" nothing was computed, cleared,
// printed or ended.
void TestProgramForm::keysInsideABox()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    int printed = 0;
    int opened = 0;
    TForm formules;
    // Each maker counts its call and then returns the window, by way of the comma operator. The
    // count must stay at zero, as must the count of prints.
    m_form->setCommandWindows([&] { return ++opened, &formules; },
                              [&] { return ++opened, &formules; },
                              [&printed](const PrintSnapshot &) { ++printed; });
    // The answerer would answer the box by itself before the test could send keys to it, so it is
    // removed and the timer below takes over.
    m_boxes.reset();
    QStringList seen;
    bool stayedOpen = false;
    // The box the keys went to: a slow machine may still show it at the next tick, closing.
    QPointer<QMessageBox> first;
    QTimer driver;
    // Works as a small state machine on whichever modal widget is active. An opened command window
    // is noted and closed; the first box gets the keys and then Escape; any other box after it is
    // noted and closed. Closing them matters, because an open modal widget would block the test
    // for good.
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *form = qobject_cast<TForm *>(modal)) {
            seen << "window";
            form->Close();
            return;
        }
        auto *open = qobject_cast<QMessageBox *>(modal);
        if (!open || !open->isVisible())
            return;
        if (open == first) {
            // Its Escape not yet seen through on a slow machine: closed as Escape would.
            open->done(0);
            return;
        }
        if (!seen.isEmpty()) {
            seen << "second box: " + open->text();
            open->done(0);
            return;
        }
        seen << open->objectName();
        first = open;
        // The keys go to the focused widget of the box, which is where real key presses would
        // arrive.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys));
        // Read between the keys and the Escape, the only moment when a box closed by the keys can
        // be told from one closed by Escape.
        stayedOpen = open->isVisible() && QApplication::activeModalWidget() == open;
        // The box's own way out.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    driver.start(10);
    m_form->EDITTAILLE->setText("180");
    m_form->EditPRENOM->setFocus(Qt::OtherFocusReason);
    // Each of the three ways of opening a box blocks until the box is gone, so the keys are sent
    // by the timer in the meantime. The error display is raised by throwing inside the
    // application's guard.
    if (box == "Quit")
        QTest::mouseClick(m_form->Image8, Qt::LeftButton);
    else if (box == "Print")
        QTest::mouseClick(m_form->Image11, Qt::LeftButton);
    else
        application()->guard([] { throw std::runtime_error("Erreur d'essai"); });
    driver.stop();
    // cleanup asks the answerer for its findings without checking that there is one, so a new one
    // must be in place before any check here can return.
    m_boxes = std::make_unique<BoxAnswerer>();

    // One entry means one box and nothing after it: a command window would have added "window",
    // and a further box an entry with its text.
    QCOMPARE(seen, QStringList{box == "error" ? "ErrorDisplay" : "Confirmation"});
    QVERIFY(stayedOpen);
    QCOMPARE(printed, 0);
    QCOMPARE(opened, 0);
    QVERIFY(m_form->isVisible());
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
    QCOMPARE(m_form->EDITTAILLE->text(), QString("180"));
    QCOMPARE(m_form->EditNOM->text(), QString("CORPOREL"));
    QCOMPARE(m_form->focusWidget(), m_form->EditPRENOM);
}

void TestProgramForm::boxLettersInsideABox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("printed");
    // Alt+O leads to the weight in the window; in the box it is the « Oui » button's, as in
    // every desktop's boxes.
    QTest::newRow("Alt+O: Oui") << "Alt+O" << 1;
    QTest::newRow("Alt+N: Non") << "Alt+N" << 0;
    QTest::newRow("Return: Oui, the default") << "Return" << 1;
}

void TestProgramForm::boxLettersInsideABox()
{
    QFETCH(QString, keys);
    QFETCH(int, printed);
    int prints = 0;
    // The print function only counts, so "Oui" is recognised by one print and "Non" by none.
    m_form->setCommandWindows({}, {}, [&prints](const PrintSnapshot &) { ++prints; });
    m_boxes.reset();
    bool answered = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!open || !open->isVisible() || answered)
            return;
        // Set before the keys are sent, because sending them can run the box's event handling, and
        // a further tick must not answer a second time.
        answered = true;
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys));
        // A way out if the keys did not close the box. Without it the click that opened the box
        // would not return, and the test would hang instead of failing.
        if (open->isVisible())
            open->done(0);
    });
    driver.start(10);
    QTest::mouseClick(m_form->Image11, Qt::LeftButton);
    driver.stop();
    m_boxes = std::make_unique<BoxAnswerer>();
    QVERIFY(answered);
    QCOMPARE(prints, printed);
    // The weight field answers to Alt+O in the window, so having no focus there shows that the
    // letter stayed within the box.
    QVERIFY(!m_form->EDITPOIDS->hasFocus());
}

// Arrow keys step by 1 and page keys by 10, cut off at the limits: 245 + 10 would be 255 and gives
// 250, 35 − 10 would be 25 and gives 30, 8 − 10 would be −2 and gives 1.
void TestProgramForm::spinKeys_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("end");
    QTest::newRow("height, Up") << "Alt+T" << 170 << "Up"
                                << "171";
    QTest::newRow("height, Down twice") << "Alt+T" << 170 << "Down,Down"
                                        << "168";
    QTest::newRow("height, Page Up") << "Alt+T" << 170 << "PgUp"
                                     << "180";
    QTest::newRow("height, Page Up stops at 250") << "Alt+T" << 245 << "PgUp"
                                                  << "250";
    QTest::newRow("height, Up at 250") << "Alt+T" << 250 << "Up"
                                       << "250";
    QTest::newRow("height, Page Down stops at 30") << "Alt+T" << 35 << "PgDown"
                                                   << "30";
    QTest::newRow("weight, Page Down") << "Alt+O" << 65 << "PgDown"
                                       << "55";
    QTest::newRow("weight, Page Down stops at 1") << "Alt+O" << 8 << "PgDown"
                                                  << "1";
    QTest::newRow("weight, Down at 1") << "Alt+O" << 1 << "Down"
                                       << "1";
    QTest::newRow("weight, Page Up stops at 200") << "Alt+O" << 195 << "PgUp"
                                                  << "200";
}

// Alt+T and Alt+O put the focus in a spin field, where the arrow and page keys step as the
// buttons do: within the limits, computing nothing.
void TestProgramForm::spinKeys()
{
    QFETCH(QString, access);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(QString, end);
    TFlatSpinEditInteger *spin = access == "Alt+T" ? m_form->EDITTAILLE : m_form->EDITPOIDS;
    spin->setValue(start);
    // The letter keys are tried from a text field on purpose. The surname is compared afterwards,
    // so an Alt+T that typed a T there would be noticed.
    m_form->EditNOM->setFocus(Qt::OtherFocusReason);
    QTest::keySequence(m_form->EditNOM, QKeySequence(access));
    QCOMPARE(QApplication::focusWidget(), spin);
    QCOMPARE(m_form->EditNOM->text(), QString("CORPOREL"));
    // A row may list several keys separated by commas. They are sent one after the other, since a
    // QKeySequence made of the whole text would be a single chord.
    for (const QString &key : keys.split(','))
        QTest::keySequence(spin, QKeySequence(key));
    QCOMPARE(spin->text(), end);
    QCOMPARE(resultTexts(m_form.get()), reference::results170x65);
    QVERIFY(m_boxes->seen().isEmpty());
}

void TestProgramForm::upperCase_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("surname typed") << "EditNOM" << false << "dupont"
                                   << "DUPONT";
    QTest::newRow("surname pasted") << "EditNOM" << true << "martin"
                                    << "MARTIN";
    QTest::newRow("first name typed") << "EditPRENOM" << false << "jean"
                                      << "jean";
    // Each line-break character becomes one blank. The text ends in a carriage return and a line
    // feed, so two blanks follow "MARTIN", and nothing is trimmed.
    QTest::newRow("surname pasted over two lines") << "EditNOM" << true << "dupont\nmartin\r\n"
                                                   << "DUPONT MARTIN  ";
    QTest::newRow("first name pasted with a tab") << "EditPRENOM" << true << "Jean\tMarie"
                                                  << "Jean Marie";
}

void TestProgramForm::upperCase()
{
    QFETCH(QString, field);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, text);
    auto *edit = child<TFlatEdit>(field.toLatin1());
    QTest::mouseClick(edit, Qt::LeftButton);
    // Selects the sample name so that the typed or pasted text replaces it rather than being added
    // to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(edit, input);
    }
    QCOMPARE(edit->text(), text);
}

void TestProgramForm::tabOrder()
{
    m_form->EditNOM->setFocus(Qt::OtherFocusReason);
    QStringList order;
    // Eleven steps go once round the circle and back to the surname. The height, the weight and
    // the chart are absent from it: they are reached by other means than Tab.
    for (int i = 0; i < 11; ++i) {
        // Each key goes to the widget that has the focus at that moment, as it would from a
        // keyboard, so one wrong step changes the rest of the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"EditPRENOM", "EditNAISSANCE", "EditEXAMEN", "EDITBOYD",
                                 "EDITDUBOIS", "EDITGEHAN", "EDITHAYCOCK", "EDITMOSTELLER",
                                 "EDITIMC", "AsUrlLabel1", "EditNOM"}));
}

void TestProgramForm::pressGivesNoFocus_data()
{
    QTest::addColumn<QString>("field");
    for (const char *f : {"EditEXAMEN", "EDITIMC", "EDITMOSTELLER", "EDITTAILLE", "EDITPOIDS"})
        QTest::newRow(f) << f;
}

void TestProgramForm::pressGivesNoFocus()
{
    QFETCH(QString, field);
    auto *edit = child<TFlatEdit>(field.toLatin1());
    m_form->EditNOM->setFocus(Qt::OtherFocusReason);
    const QString before = edit->text();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, 8));
    // A double click would select a word in an ordinary line edit. Here it must neither select,
    // nor move the focus, nor change the text.
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(QApplication::focusWidget(), m_form->EditNOM);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->text(), before);
}

namespace {
// Each bar's label and value as its mark writes it.
QStringList marks(const TChart *chart)
{
    QStringList texts;
    for (const ChartBar &b : chart->bars())
        texts << b.label + " " + formatMarkValue(b.value, chart->settings().valueFormat, QLocale());
    return texts;
}
} // namespace

// Every Compute and New rebuilds the five bars from the record; a Compute that stops early
// leaves them alone. Print hands the sheet the bars the chart shows.
void TestProgramForm::chartFollowsCommands()
{
    TChart *chart = m_form->Chart1;
    QCOMPARE(marks(chart), QStringList({"BOYD 1,76", "DUBOIS 1,75", "GEHAN 1,76", "HAYCOCK 1,75",
                                        "MOSTELLER 1,75"}));
    QTest::mouseClick(m_form->Image5, Qt::LeftButton);
    QCOMPARE(marks(chart),
             QStringList({"BOYD 0", "DUBOIS 0", "GEHAN 0", "HAYCOCK 0", "MOSTELLER 0"}));
    m_form->EDITTAILLE->setText("180");
    m_form->EDITPOIDS->setText("80");
    // Compute runs twice in a row, so bars that were appended instead of rebuilt would show as ten
    // marks instead of five.
    clickCompute();
    clickCompute();
    const QStringList at180x80 = {"BOYD 2,01", "DUBOIS 2", "GEHAN 2,01", "HAYCOCK 2,01",
                                  "MOSTELLER 2"};
    QCOMPARE(marks(chart), at180x80);
    // An empty weight makes the next Compute fail with a message. The bars for 180 cm and 80 kg
    // must survive it unchanged.
    m_form->EDITPOIDS->setText("");
    m_boxes->expect("ErrorDisplay", "OK");
    clickCompute();
    QCOMPARE(m_boxes->seen().size(), 1);
    QCOMPARE(marks(chart), at180x80);

    QVector<PrintSnapshot> printed;
    m_form->setCommandWindows(nullptr, nullptr,
                              [&printed](const PrintSnapshot &s) { printed.append(s); });
    // The name is changed after the last Compute and must still appear on the sheet: the patient's
    // details are taken when Print is confirmed, not when the results are computed.
    m_form->EditNOM->setText("DUPONT");
    m_boxes->expect("Confirmation", "Oui");
    QTest::mouseClick(m_form->Image11, Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed[0].bars, chart->bars());
    QCOMPARE(printed[0].values.name, QStringLiteral("DUPONT"));
    QCOMPARE(printed[0].values.boyd, m_form->EDITBOYD->text());
}

void TestProgramForm::resultsOutOfDate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("outOfDate");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("printedTaille");
    QTest::addColumn<QString>("printedPoids");
    QTest::addColumn<QString>("printedBoyd");
    const QString stale170x65 =
        QString::fromUtf8("Les résultats affichés ont été calculés pour 170 cm et 65 kg, et non "
                          "pour la taille et le poids saisis. ") +
        kPrintQuestion;
    QTest::newRow("weight one down with its arrow")
        << QStringList{"weight down"} << true << stale170x65 << "170"
        << "65" << reference::results170x65[reference::Boyd];
    QTest::newRow("height one up with its arrow")
        << QStringList{"height up"} << true << stale170x65 << "170"
        << "65" << reference::results170x65[reference::Boyd];
    // Going down to 64 and back to 65 must clear the sign, so it depends on comparing the fields
    // with the computed values and not on whether something was changed.
    QTest::newRow("back to the computed weight")
        << QStringList{"weight down", "weight up"} << false << kPrintQuestion << "170"
        << "65" << reference::results170x65[reference::Boyd];
    // The sheet gets the 64 kg and its own surface, because Compute has made the new weight the
    // one the results belong to.
    QTest::newRow("Compute after the change")
        << QStringList{"weight down", "compute"} << false << kPrintQuestion << "170"
        << "64"
        << "1,74689848294096";
    QTest::newRow("a failed Compute leaves the sign")
        << QStringList{"weight down", "empty weight", "failed compute"} << true << stale170x65
        << "170"
        << "65" << reference::results170x65[reference::Boyd];
    // New shows no result, so none is out of date, and the sheet has no inputs to print.
    QTest::newRow("New") << QStringList{"new"} << false << kPrintQuestion << ""
                         << ""
                         << "";
    QTest::newRow("New, then an arrow")
        << QStringList{"new", "weight down"} << false << kPrintQuestion << ""
        << ""
        << "";
    // New sets the spin fields to texts they may hold already: the sign goes all the same.
    QTest::newRow("New from 150 cm and 51 kg")
        << QStringList{"height 150", "weight 51", "compute", "weight down", "new"} << false
        << kPrintQuestion << ""
        << ""
        << "";
    QTest::newRow("New, then Compute")
        << QStringList{"new", "compute"} << false << kPrintQuestion << "150"
        << "50" << reference::results150x50[reference::Boyd];
}

// Once the height or the weight is not what the results were computed from, the result fields
// and the chart are greyed and Print says whose results it would print; the sheet gets the
// height and weight of the results, whichever the fields show.
void TestProgramForm::resultsOutOfDate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, outOfDate);
    QFETCH(QString, question);
    QFETCH(QString, printedTaille);
    QFETCH(QString, printedPoids);
    QFETCH(QString, printedBoyd);
    // Finds the field's button anew for each step and clicks it in the middle. This goes through
    // the real arrows, whereas the steps with a given number set the text directly.
    const auto click = [this](const char *field, Button which) {
        QAbstractButton *b = spinButton(child<TFlatSpinEditInteger>(field), which);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
    for (const QString &step : steps) {
        if (step == "weight down")
            click("EDITPOIDS", Button::Down);
        else if (step == "weight up")
            click("EDITPOIDS", Button::Up);
        else if (step == "height up")
            click("EDITTAILLE", Button::Up);
        else if (step == "height 150")
            m_form->EDITTAILLE->setText("150");
        else if (step == "weight 51")
            m_form->EDITPOIDS->setText("51");
        else if (step == "empty weight")
            m_form->EDITPOIDS->setText("");
        else if (step == "compute")
            clickCompute();
        else if (step == "failed compute") {
            // The failing step needs its answer arranged first, like any modal box. It leaves this
            // error in the list of seen boxes ahead of the print question.
            m_boxes->expect("ErrorDisplay", "OK");
            clickCompute();
        } else if (step == "new")
            QTest::mouseClick(m_form->Image5, Qt::LeftButton);
    }
    // Three of the six result fields are taken as samples, both ends of the order among them. Text
    // and background change together.
    for (TFlatEdit *field : {m_form->EDITIMC, m_form->EDITBOYD, m_form->EDITMOSTELLER}) {
        QCOMPARE(field->fontColor(), outOfDate ? QColor(128, 128, 128) : QColor(Qt::black));
        QCOMPARE(field->color(), outOfDate ? QColor(240, 240, 240) : QColor(Qt::white));
    }
    // Greyed, the chart draws no colour: every pixel is a grey, or the window's own ground.
    const QImage chart = m_form->Chart1->grab().toImage();
    // Colour is demanded only where tall bars are certain: when New was not used, or when a
    // Compute came after it. lastIndexOf gives −1 for a step that is not in the list, so for "new"
    // followed by an arrow the comparison 0 < −1 is false and the check is skipped.
    const int coloured = colouredPixels(chart);
    // Bars at zero after New are too thin to show their colours.
    if (outOfDate)
        QCOMPARE(coloured, 0);
    else if (steps.lastIndexOf("new") < steps.lastIndexOf("compute") || !steps.contains("new"))
        QVERIFY2(coloured > 10000, qPrintable(QString::number(coloured)));

    QVector<PrintSnapshot> printed;
    m_form->setCommandWindows(nullptr, nullptr,
                              [&printed](const PrintSnapshot &s) { printed.append(s); });
    m_boxes->expect("Confirmation", "Oui");
    QTest::mouseClick(m_form->Image11, Qt::LeftButton);
    // back() and not front(), since a row with a failed Compute has the error display in the list
    // before the question.
    QCOMPARE(m_boxes->seen().back().text, question);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed[0].values.taille, printedTaille);
    QCOMPARE(printed[0].values.poids, printedPoids);
    QCOMPARE(printed[0].values.boyd, printedBoyd);
    // The page's chart is drawn in the bars' own colours: on paper the results stand beside
    // their own height and weight.
    QCOMPARE(printed[0].bars, m_form->Chart1->bars());
}

void TestProgramForm::resultsDrawnWhole_data()
{
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("poids");
    QTest::addColumn<QStringList>("results");
    // Which of the six are wider than their field, as the field's own face measures them.
    QTest::addColumn<QList<bool>>("smaller");
    // The values too wide for their field are those with seventeen characters. "0,452194807610569"
    // is one of them, while "0,41815102465117" has sixteen and fits, so being below 1 is not
    // enough by itself.
    QTest::newRow("75 cm, 9 kg: four surfaces below 1 m2")
        << "75"
        << "9"
        << QStringList{"16",
                       "0,452194807610569",
                       "0,41815102465117",
                       "0,451046450253238",
                       "0,437971854313894",
                       "0,433012701892219"}
        << QList<bool>{false, true, false, true, true, true};
    QTest::newRow("30 cm, 200 kg: DuBois below 1 m2")
        << "30"
        << "200" << QStringList{"2222,22222222222", "1,91751341381579", "0,803917237196465",
                                "1,51046442861413", "1,61437748747529", "1,29099444873581"}
        << QList<bool>{false, false, true, false, false, false};
    QTest::newRow("250 cm, 200 kg") << "250"
                                    << "200"
                                    << QStringList{"32",
                                                   "3,62229683906416",
                                                   "3,73942594810047",
                                                   "3,69930034439213",
                                                   "3,74125789876131",
                                                   "3,72677996249965"}
                                    << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("170 cm, 65 kg") << "170"
                                   << "65" << reference::results170x65
                                   << QList<bool>{false, false, false, false, false, false};
}

namespace {
// The columns of a field's picture that hold text ink: pixels darker than mid-grey, inside
// the border.
QPair<int, int> inkColumns(const QImage &field)
{
    // One pixel is left off at each side so that the border is not taken for ink.
    const QRect ink = pixelsWhere(field.rect().adjusted(1, 1, -1, -1),
                                  [&](int x, int y) { return qGray(field.pixel(x, y)) < 128; });
    // With no ink the pair is the field's width and −1. For a field 105 pixels wide the caller
    // then works out a width of −1 − 105 + 1 = −105, which cannot pass its comparison with the
    // text's width.
    return ink.isNull() ? QPair<int, int>{field.width(), -1}
                        : QPair<int, int>{ink.left(), ink.right()};
}
} // namespace

// A result wider than its field is drawn whole at the largest whole pixel size of the same
// face that fits; one that fits is drawn as any field draws its text.
void TestProgramForm::resultsDrawnWhole()
{
    QFETCH(QString, taille);
    QFETCH(QString, poids);
    QFETCH(QStringList, results);
    QFETCH(QList<bool>, smaller);
    m_form->EDITTAILLE->setText(taille);
    m_form->EDITPOIDS->setText(poids);
    clickCompute();
    QCOMPARE(resultTexts(m_form.get()), results);
    const QList<TFlatEdit *> fields = {m_form->EDITIMC,     m_form->EDITBOYD,
                                       m_form->EDITDUBOIS,  m_form->EDITGEHAN,
                                       m_form->EDITHAYCOCK, m_form->EDITMOSTELLER};
    for (int i = 0; i < fields.size(); ++i) {
        TFlatEdit *field = fields[i];
        const QString what = field->objectName() + " " + results[i];
        // The room a line of text has: 105 pixels less the border, margins and caret, 96.
        QCOMPARE(field->width(), 105);
        const double room = 96;
        const double wide = QFontMetricsF(field->font()).horizontalAdvance(results[i]);
        // Compares the measured width with the row's expectation first, so that a different font
        // on the machine is reported here and not as a drawing error further down.
        QVERIFY2((wide > room) == smaller[i], qPrintable(what));
        // Both pictures are brought to the same pixel format, since the later comparison is meant
        // to concern the colours only.
        const QImage shown = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto [left, right] = inkColumns(shown);
        if (!smaller[i]) {
            // Exactly what any field of the same size shows of that text.
            TFlatEdit plain;
            plain.resize(field->size());
            plain.setReadOnly(true);
            plain.setText(results[i]);
            QVERIFY2(plain.grab().toImage().convertToFormat(QImage::Format_RGB32) == shown,
                     qPrintable(what));
            continue;
        }
        // Whole: the last digit's ink ends inside the field's text area, left of its right
        // margin; and at one pixel more the text would be wider than the room.
        QVERIFY2(left >= 4 && right <= 100,
                 qPrintable(what + QString(": ink %1 to %2").arg(left).arg(right)));
        // Works out the expected size apart from the field's own code: starting at the normal
        // size, known to be too wide, it goes down one pixel at a time. The first size that fits
        // is therefore the largest one that does.
        QFont font = field->font();
        int size = font.pixelSize();
        for (; size > 1; --size) {
            font.setPixelSize(size);
            if (QFontMetricsF(font).horizontalAdvance(results[i]) <= room)
                break;
        }
        // A lower bound for legibility: these texts may shrink from the normal 11 pixels to 9 at
        // the least.
        QVERIFY2(size >= 9, qPrintable(what));
        QFont drawn = field->font();
        drawn.setPixelSize(size);
        // The ink spans what the text at that size spans, within a pixel at either end.
        const double spans = QFontMetricsF(drawn).horizontalAdvance(results[i]);
        QVERIFY2(
            qAbs((right - left + 1) - spans) <= 2,
            qPrintable(what + QString(": ink %1 wide, text %2").arg(right - left + 1).arg(spans)));
    }
}

// A surname longer than its field, typed and then left: the field shows the name from its first
// letter, as a field shows a text the program sets.
void TestProgramForm::fieldShowsItsStartWhenLeft()
{
    TFlatEdit *name = m_form->EditNOM;
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), name);
    // With the sample name selected, the first typed letter replaces it.
    name->selectAll();
    // The characters are sent as text with an unknown key, because QTest's key functions for
    // characters handle Latin-1 key codes at best and the name contains an accented letter. The
    // capital È in the result shows that accents go through the upper-casing as well.
    for (const QChar c : QString::fromUtf8("dupont-lefèvre de la tour"))
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(name->text(), QString::fromUtf8("DUPONT-LEFÈVRE DE LA TOUR"));
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->EditPRENOM);
    // The yardstick is a field of the same size whose text was set by the program. Neither field
    // has the focus when the pictures are taken, so no caret disturbs the comparison.
    TFlatEdit set;
    set.resize(name->size());
    set.setUpperCase(true);
    set.setText(name->text());
    QCOMPARE(name->grab().toImage().convertToFormat(QImage::Format_RGB32),
             set.grab().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(name->cursorPosition(), 0);
}

void TestProgramForm::wheelLeavesChart()
{
    TChart *chart = m_form->Chart1;
    const ChartBars bars = chart->bars();
    const QImage before = chart->grab().toImage();
    const QPointF at(200, 150);
    // An angle of 120 is one notch of an ordinary wheel, turned away from the user, with no button
    // or modifier held.
    QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    // An accepted event is not passed on to the parent widget, so the turn of the wheel ends at
    // the chart, which must neither scroll nor zoom.
    QVERIFY(wheel.isAccepted());
    QCOMPARE(chart->bars(), bars);
    QCOMPARE(chart->grab().toImage(), before);
}

void TestProgramForm::examDateInTheLocale()
{
    // Run in locales that write numbers with their own digits too: the mask holds 0-9 only, so
    // a date written with Arabic-Indic, Persian, Bengali or Myanmar digits shows as blanks.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}([/.-])[0-9]{2}\\1[0-9]{4}$"));
    // Checked before the test's own clock is set, when the date shown is that of the machine, so
    // only the form can be tested: two digits, a separator, two digits, the same separator again,
    // four digits.
    QVERIFY2(shape.match(m_form->EditEXAMEN->text()).hasMatch(),
             qPrintable(m_form->EditEXAMEN->text()));

    m_now = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
    m_form->setClock([this] { return m_now; });
    // The mask shows the locale's date separator in place of "/": a dash in Myanmar, a dot
    // in Germany.
    const QString locale = QLocale::system().name();
    // Covers the locales named here and takes the slash for the rest, so running the test in a
    // locale with yet another separator needs a new case.
    const QString sep = locale == "my_MM" ? "-" : locale == "de_DE" ? "." : "/";
    const QString expected = QStringList({"21", "12", "2026"}).join(sep);
    QCOMPARE(m_form->EditEXAMEN->text(), expected);
    QCOMPARE(m_form->EditEXAMEN->displayText(), expected);

    QVector<PrintSnapshot> printed;
    m_form->setCommandWindows(nullptr, nullptr,
                              [&printed](const PrintSnapshot &s) { printed.append(s); });
    // The sheet has to carry the date as the field shows it, with the locale's separator, so the
    // printed value is compared with the same expected text.
    m_boxes->expect("Confirmation", "Oui");
    QTest::mouseClick(m_form->Image11, Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed[0].values.examDate, expected);
}

void TestProgramForm::examDateFollowsTheCalendar_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("later");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<QString>("shown");
    // The first clock is 300 ms before midnight, so the wait until the day changes is short enough
    // for the test to sit through.
    QTest::newRow("midnight passes while the window is open")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 700))
        << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 1)) << false << "01/01/2027";
    // A clock set forward, or a machine woken from sleep, long before the timer is due.
    QTest::newRow("the clock jumps two days ahead, seen on activation")
        << QDateTime(QDate(2026, 12, 21), QTime(9, 0))
        << QDateTime(QDate(2026, 12, 23), QTime(9, 5)) << true << "23/12/2026";
    // Activation alone must not alter the date while the day is the same, even fourteen hours
    // later.
    QTest::newRow("the same day on activation")
        << QDateTime(QDate(2026, 12, 21), QTime(9, 0))
        << QDateTime(QDate(2026, 12, 21), QTime(23, 0)) << true << "21/12/2026";
}

void TestProgramForm::examDateFollowsTheCalendar()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, later);
    QFETCH(bool, activate);
    QFETCH(QString, shown);
    m_now = start;
    m_form->setClock([this] { return m_now; });
    QCOMPARE(m_form->EditEXAMEN->text(), start.toString("dd/MM/yyyy"));
    // Only the member changes and the window is not told. It has to find the new day by itself,
    // through its timer or when it is activated.
    m_now = later;
    if (activate) {
        // Activating a second window and then returning is what gives the main window a fresh
        // activation. The second one is closed at the end of the block.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        reactivate();
    }
    // Retried because the new date may come from a timer. In the rows with an activation it is
    // normally there on the first try.
    QTRY_COMPARE(m_form->EditEXAMEN->text(), shown);
    QVector<PrintSnapshot> printed;
    m_form->setCommandWindows(nullptr, nullptr,
                              [&printed](const PrintSnapshot &s) { printed.append(s); });
    m_boxes->expect("Confirmation", "Oui");
    QTest::mouseClick(m_form->Image11, Qt::LeftButton);
    QCOMPARE(printed.size(), 1);
    // The printed sheet must follow the calendar along with the field, and not keep the day on
    // which the window was opened.
    QCOMPARE(printed[0].values.examDate, shown);
}

MENSOLIN_TEST_MAIN(TestProgramForm)
#include "tst_programform.moc"
