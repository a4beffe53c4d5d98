// The flat fields as a user edits them: letters composed by an input method, pasted texts with
// line breaks and tabs, the edit menu of a field that refuses typing, the date separator typed
// into a masked field, Escape in a masked field whichever way the focus came in, and the spin
// field as a screen reader reads and steps it.

#include "kit/AccessibleWidget.h"
#include "kit/TFlatEdit.h"
#include "kit/TFlatMaskEdit.h"
#include "kit/TFlatSpinEditInteger.h"
#include "tests/support/TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The field's edit menu as a right click opens it; null when it did not open.
QMenu *openEditMenu(QLineEdit *field)
{
    const QPoint at = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    // sendEvent delivers at once, so the menu must already exist as a child of the field, under
    // the object name EditMenu, when the lookup below runs.
    QApplication::sendEvent(field, &request);
    return field->findChild<QMenu *>("EditMenu");
}

// Deletes the menu at once instead of leaving it to the field, so that a later openEditMenu cannot
// find an old menu under the same name. Does nothing when no menu is there.
void closeEditMenu(QLineEdit *field)
{
    if (QMenu *menu = field->findChild<QMenu *>("EditMenu")) {
        menu->close();
        delete menu;
    }
}

// A window with a plain field before the masked date field, as the main window has them.
struct DateWindow {
    // Declared before the two fields because members are initialised in this order and each field
    // takes the window as its parent. The window then deletes them, so the raw pointers need no
    // cleanup.
    QWidget window;
    TFlatEdit *before = new TFlatEdit(&window);
    TFlatMaskEdit *date = new TFlatMaskEdit(&window);
    DateWindow()
    {
        window.resize(240, 60);
        before->setGeometry(10, 5, 105, 19);
        date->setGeometry(10, 30, 105, 19);
        // The mask comes before the text, so that the text is laid into its ten positions, with
        // separators at indexes 2 and 5.
        date->setEditMask("!99/99/0000;1;_");
        date->setText("17/08/1972");
    }
};
} // namespace

class TestFlatEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each data row. The clipboard is shared by the whole process, so text
    // left by one row would otherwise reach the next.
    void cleanup() { QApplication::clipboard()->clear(); }

    // Qt Test pairs a slot with the one named the same plus _data and runs it once for each row.
    // The column names and types set there must match the QFETCH calls, or the test aborts.
    void inputMethodCommit_data();
    void inputMethodCommit();
    void pasteOnOneLine_data();
    void pasteOnOneLine();
    void editMenuOfTheSpinField_data();
    void editMenuOfTheSpinField();
    void dateSeparatorTyped_data();
    void dateSeparatorTyped();
    void escapeRestoresTheEntryText_data();
    void escapeRestoresTheEntryText();
    void spinFieldForScreenReaders();
    void fieldTextForScreenReaders_data();
    void fieldTextForScreenReaders();
};

void TestFlatEdit::inputMethodCommit_data()
{
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("composed letters in capitals") << true << "" << u"ïê"_s << u"LOÏÊ"_s;
    QTest::newRow("after a dead key's preedit") << true << "^" << u"ô"_s << u"LOÔ"_s;
    QTest::newRow("several letters at once") << true << "" << u"ûé ô"_s << u"LOÛÉ Ô"_s;
    QTest::newRow("field without capitals") << false << "" << u"ïê"_s << u"loïê"_s;
    // The break becomes one space even though it was never pasted: "lo" followed by "a\nb" gives
    // "loa b".
    QTest::newRow("line break from the input method") << false << "" << u"a\nb"_s << u"loa b"_s;
}

void TestFlatEdit::inputMethodCommit()
{
    QFETCH(bool, upperCase);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    TFlatEdit edit;
    edit.setUpperCase(upperCase);
    edit.setText(upperCase ? "LO" : "lo");
    // The commit goes in at the cursor, here the end of the two letters: "LO" with "ïê" committed
    // gives "LOÏÊ".
    edit.setCursorPosition(2);
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(&edit, &composing);
        // What is being composed is shown, not stored.
        QCOMPARE(edit.text(), upperCase ? "LO" : "lo");
    }
    // This event carries an empty preedit, which ends the composition: the "^" shown before goes
    // away and only the commit string is stored.
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(&edit, &committed);
    QCOMPARE(edit.text(), text);
    // The cursor must stand after the inserted letters. Capitals do not change the length in these
    // rows, so the size of the final text is the place to expect.
    QCOMPARE(edit.cursorPosition(), text.size());
}

void TestFlatEdit::pasteOnOneLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    // The four rows in this loop run once for each way of pasting, twelve in all, because a key
    // and the menu action could reach the text by different paths.
    for (const char *way : {"Ctrl+V", "Shift+Insert", "edit menu"}) {
        QTest::addRow("line break, %s", way) << way << false << "Dupont\nFils"
                                             << "Dupont Fils";
        // Each control character gives its own space, neither merged nor trimmed: CR and LF leave
        // two spaces after "Dupont".
        QTest::addRow("CR LF, %s", way) << way << false << "Dupont\r\n"
                                        << "Dupont  ";
        QTest::addRow("tab, %s", way) << way << false << "Jean\tMarie"
                                      << "Jean Marie";
        // The escape character at the end is replaced by a space like the line break, and the
        // letters are raised as if they had been typed.
        QTest::addRow("capitals, %s", way) << way << true << "dupont\nfils\x1b"
                                           << "DUPONT FILS ";
    }
    QTest::newRow("line and paragraph separators")
        << "Ctrl+V" << false << u"a\u2028b\u2029c"_s << "a b c";
    // Only breaks and control characters turn into plain spaces. The no-break space U+00A0 has to
    // come through unchanged, while é and ï become É and Ï.
    QTest::newRow("no-break space and accents kept")
        << "Ctrl+V" << true << u"m\u00e9lo\u00a0d\u00ef"_s << u"M\u00c9LO\u00a0D\u00cf"_s;
}

void TestFlatEdit::pasteOnOneLine()
{
    QFETCH(QString, way);
    QFETCH(bool, upperCase);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    TFlatEdit edit;
    edit.setUpperCase(upperCase);
    edit.setText("avant");
    // With everything selected the paste replaces "avant", so the expected text is the cleaned
    // clipboard alone.
    edit.selectAll();
    // Filled before the menu opens, because the menu branch requires the paste action to be
    // enabled.
    QApplication::clipboard()->setText(clipboard);
    if (way == "Ctrl+V") {
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "Shift+Insert") {
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QMenu *menu = openEditMenu(&edit);
        QVERIFY(menu);
        // Looked up by object name, which does not depend on the language of the visible text.
        auto *paste = menu->findChild<QAction *>("edit-paste");
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        closeEditMenu(&edit);
    }
    QCOMPARE(edit.text(), text);
}

// Nothing has been undone in either field, so edit-redo is in neither list. The names stand in
// menu order, because the test collects them in that order and compares whole lists.
void TestFlatEdit::editMenuOfTheSpinField_data()
{
    QTest::addColumn<bool>("spin");
    QTest::addColumn<QStringList>("enabled");
    // The whole text selected (so nothing more to select), the clipboard full and one deletion
    // to undo.
    QTest::newRow("spin field: deleting and copying only")
        << true << QStringList{"edit-copy", "edit-delete"};
    QTest::newRow("plain field: undo, cut and paste too")
        << false << QStringList{"edit-undo", "edit-cut", "edit-copy", "edit-paste", "edit-delete"};
}

void TestFlatEdit::editMenuOfTheSpinField()
{
    QFETCH(bool, spin);
    QFETCH(QStringList, enabled);
    std::unique_ptr<TFlatEdit> field;
    if (spin) {
        // The limits and the value are set while the pointer still has the spin type. From the
        // move on, both kinds of field go through the same steps as a TFlatEdit.
        auto s = std::make_unique<TFlatSpinEditInteger>();
        s->setMinValue(30);
        s->setMaxValue(250);
        s->setValue(170);
        field = std::move(s);
    } else {
        field = std::make_unique<TFlatEdit>();
        field->setText("170");
    }
    // One deletion the field's undo history holds: the "0" deleted, the rest then selected.
    field->setCursorPosition(2);
    // Delete at position 2 of "170" leaves "17". That is below the spin field's minimum of 30, and
    // the field must still hold it during the edit.
    QTest::keyClick(field.get(), Qt::Key_Delete);
    QCOMPARE(field->text(), "17");
    // Checked for both kinds, so a greyed undo in the spin field cannot be explained by an empty
    // history.
    QVERIFY(field->isUndoAvailable());
    field->selectAll();
    // A single digit, so a greyed paste in the spin field comes neither from an empty clipboard
    // nor from text that is not a number.
    QApplication::clipboard()->setText("9");

    QMenu *menu = openEditMenu(field.get());
    QVERIFY(menu);
    QStringList shown;
    QStringList on;
    for (const QAction *a : menu->actions()) {
        // Separators are actions too, but they would add entries to the lists that no expected
        // name matches.
        if (a->isSeparator())
            continue;
        shown << a->objectName();
        if (a->isEnabled())
            on << a->objectName();
    }
    // Both kinds of field show the same seven entries: what a field refuses is greyed, not
    // removed.
    QCOMPARE(shown, QStringList({"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                                 "edit-delete", "select-all"}));
    QCOMPARE(on, enabled);
    // The French names the user reads, greyed or not.
    QCOMPARE(menu->findChild<QAction *>("edit-cut")->text().section(u'\t', 0, 0).remove(u'&'),
             "Couper");
    QCOMPARE(menu->findChild<QAction *>("edit-paste")->text().section(u'\t', 0, 0).remove(u'&'),
             "Coller");
    QCOMPARE(menu->findChild<QAction *>("edit-undo")->text().section(u'\t', 0, 0).remove(u'&'),
             "Annuler");
    closeEditMenu(field.get());
}

void TestFlatEdit::dateSeparatorTyped_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    // The first "/" comes with one digit in the day and jumps from index 1 to the month at index
    // 3; the second goes on to the year at index 6. The skipped places show "_" in displayText()
    // and read as spaces in text().
    QTest::newRow("day and month of one digit") << "1/8/1972"
                                                << "1_/8_/1972"
                                                << "1 /8 /1972";
    // Once both digits of a part are in, the separator typed after them must not skip the next
    // part: "17/" goes on to the month, not to the year.
    QTest::newRow("two-digit parts and their separators") << "17/08/1972"
                                                          << "17/08/1972"
                                                          << "17/08/1972";
    // A separator also leaves a part that has no digit at all, so two of them in a row reach the
    // year.
    QTest::newRow("day and month left empty") << "//1972"
                                              << "__/__/1972"
                                              << "  /  /1972";
    // No part follows the year, so the third "/" is dropped and the cursor stays put: "19" and
    // then "72" still make 1972.
    QTest::newRow("separator in the year refused") << "1/8/19/72"
                                                   << "1_/8_/1972"
                                                   << "1 /8 /1972";
}

void TestFlatEdit::dateSeparatorTyped()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    DateWindow w;
    // Emptied, with the cursor at the start, so the keys meet blanks only and no digit of
    // 17/08/1972 can remain in the result.
    w.date->setText(QString());
    w.date->setCursorPosition(0);
    QTest::keyClicks(w.date, keys);
    QCOMPARE(w.date->displayText(), shown);
    QCOMPARE(w.date->text(), text);
}

void TestFlatEdit::escapeRestoresTheEntryText_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("click into the field of an inactive window") << "click, then activation";
    QTest::newRow("activation, then click") << "activation, then click";
    QTest::newRow("another window active for a while") << "away and back";
}

void TestFlatEdit::escapeRestoresTheEntryText()
{
    QFETCH(QString, order);
    QWidget other;
    other.resize(100, 40);
    other.move(400, 0);
    other.show();
    DateWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Waits until the window is really active, since activation arrives through the event loop.
    // The result goes to QVERIFY, so a timeout ends the test instead of letting it run in the
    // wrong order.
    const auto activate = [](QWidget *window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };
    // The date had the focus once before, with another text: that entry is over.
    QVERIFY(activate(&w.window));
    w.date->setFocus(Qt::TabFocusReason);
    w.before->setFocus(Qt::TabFocusReason);
    // Set from code while the other field has the focus. This is the text Escape must bring back
    // later, not the 17/08/1972 of the first entry.
    w.date->setText("01/01/2000");
    QVERIFY(activate(&other));

    if (order == "click, then activation") {
        // The click makes the date its window's focus widget while that window is inactive, so the
        // focus event itself comes only with the activation.
        QTest::mouseClick(w.date, Qt::LeftButton, {}, QPoint(3, 5));
        QVERIFY(activate(&w.window));
    } else if (order == "activation, then click") {
        QVERIFY(activate(&w.window));
        QTest::mouseClick(w.date, Qt::LeftButton, {}, QPoint(3, 5));
    } else {
        QVERIFY(activate(&w.window));
        QTest::mouseClick(w.date, Qt::LeftButton, {}, QPoint(3, 5));
        // The entry has begun and "12" makes the text 12/01/2000 before the window loses
        // activation. Coming back must not take that half-edited date as the new entry text.
        w.date->setCursorPosition(0);
        QTest::keyClicks(w.date, "12");
        QVERIFY(activate(&other));
        QVERIFY(activate(&w.window));
    }
    QCOMPARE(QApplication::focusWidget(), w.date);
    // The digits overwrite from the start and pass over the separator: "1208" turns 01/01/2000
    // into 12/08/2000. In the third case the "12" already typed is written again, so the three
    // orders meet here.
    w.date->setCursorPosition(0);
    QTest::keyClicks(w.date, "1208");
    QCOMPARE(w.date->text(), "12/08/2000");
    QTest::keyClick(w.date, Qt::Key_Escape);
    QCOMPARE(w.date->text(), "01/01/2000");
    QCOMPARE(w.date->displayText(), "01/01/2000");
}

// A spin button with its value, limits and step, its text, and the steps it offers, within the
// limits whether the keys or the screen reader make them. (The report of each change goes out
// only to a live accessibility bridge: tst_atspi hears it.)
void TestFlatEdit::spinFieldForScreenReaders()
{
    // Installed before the interface is asked for, so that the query is answered through this
    // factory and not with Qt's own line edit interface.
    AccessibleWidget::installFactory();
    TFlatSpinEditInteger spin;
    spin.setMinValue(30);
    spin.setMaxValue(250);
    spin.setValue(170);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&spin);
    QVERIFY(accessible && accessible->valueInterface() && accessible->textInterface() &&
            accessible->actionInterface());
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QAccessibleValueInterface *value = accessible->valueInterface();
    QCOMPARE((QVariantList{value->currentValue(), value->minimumValue(), value->maximumValue(),
                           value->minimumStepSize()}),
             (QVariantList{170, 30, 250, 1}));
    QCOMPARE(accessible->textInterface()->text(0, 3), "170");

    // The two keys together add 11 to 170. The interface was obtained before them, so it must read
    // the live value and not a copy.
    QTest::keyClick(&spin, Qt::Key_PageUp);
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(value->currentValue(), QVariant(181));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(spin.text(), "180");
    // Above the maximum of 250, so the value stops at the limit; the request is not ignored.
    value->setCurrentValue(300);
    QCOMPARE(spin.text(), "250");
    // A value that does not convert to a number must leave 250 in place, not turn into 0 or the
    // minimum of 30.
    value->setCurrentValue(QString("pas un nombre"));
    QCOMPARE(spin.text(), "250");
}

void TestFlatEdit::fieldTextForScreenReaders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("a result, read-only") << "result"
                                         << "1,76179461843507"
                                         << "1,76179461843507";
    QTest::newRow("a surname") << "field"
                               << "CORPOREL"
                               << "CORPOREL";
    QTest::newRow("an empty field") << "field"
                                    << ""
                                    << "";
    QTest::newRow("a date") << "date"
                            << "17/08/1972"
                            << "17/08/1972";
    // Not the mask's blanks and separators: Orca says "vide".
    QTest::newRow("an empty date") << "date"
                                   << ""
                                   << "";
    QTest::newRow("a height") << "spin"
                              << "170"
                              << "170";
}

// Each field's text as one run with one set of attributes from its start to its end: Qt's own
// interface answers with empty runs, and Orca reads the value again, one character short.
void TestFlatEdit::fieldTextForScreenReaders()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    AccessibleWidget::installFactory();
    std::unique_ptr<TFlatEdit> field;
    if (kind == "date") {
        auto *date = new TFlatMaskEdit;
        date->setEditMask("!99/99/0000;1;_");
        // The unique_ptr takes the field over at once; the date pointer stays only to set the
        // text.
        field.reset(date);
        date->setText(text);
    } else {
        field.reset(kind == "spin" ? new TFlatSpinEditInteger : new TFlatEdit);
        field->setReadOnly(kind == "result");
        field->setText(text);
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field.get());
    QAccessibleTextInterface *t = accessible ? accessible->textInterface() : nullptr;
    QVERIFY(t);
    QCOMPARE(t->text(0, t->characterCount()), spoken);
    // An end of -1 stands for the end of the text and must give the same answer as the full
    // character count.
    QCOMPARE(t->text(0, -1), spoken);
    QCOMPARE(accessible->text(QAccessible::Value), spoken);
    QCOMPARE(accessible->state().readOnly, kind == "result");
    QCOMPARE(accessible->state().editable, kind != "result");
    // The start, the middle and the position after the last character, where the cursor stands at
    // the end: 0, 5 and 10 for "17/08/1972". For an empty text all three are 0 and the run is 0 to
    // 0.
    for (int offset : {0, int(spoken.size()) / 2, int(spoken.size())}) {
        // Starting at -1, a call that leaves the offsets untouched fails the comparison, even for
        // an empty text.
        int start = -1, end = -1;
        t->attributes(offset, &start, &end);
        QCOMPARE((QList<int>{start, end}), (QList<int>{0, int(spoken.size())}));
    }
    // Matters most for the empty date: the mask still has ten positions to stand on, while the
    // count reported is 0.
    QVERIFY(t->cursorPosition() <= t->characterCount());
}

MENSOLIN_TEST_MAIN(TestFlatEdit)
#include "tst_flatedit.moc"
