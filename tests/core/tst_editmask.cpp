// The edit mask's text handling: fitting texts, the shown text, typing (the date separator
// included), erasing, the first missing place, for the date mask of the windows.

#include "core/EditMask.h"
#include "tests/support/CoreTestMain.h"

#include <QLocale>
#include <QTest>

namespace {
// Checks EditMask on a date mask of ten places: eight digits and two separators. The field's text
// always has all ten places, with a blank for a missing digit, and the shown form puts an
// underscore there. Editing calls take a text and a cursor or selection and return an Edit with
// the new text and cursor, whether the key was accepted and a stepped flag, which the typing tests
// hand back with the next key. Most tables are written with slashes; fit() alone rewrites them for
// the running locale's separator.
const QString kDateMask = "!99/99/0000;1;_";
EditMask dateMask(QChar separator = u'/') { return EditMask(kDateMask, separator); }

// How each locale the tests run in writes the separator of a short date; a locale missing here
// gives no separator and fails the test that asks.
QChar separatorOfRunningLocale()
{
    // The system's locale is asked and not the default one, as in the calls that give
    // dateSeparator() its format.
    const QString name = QLocale::system().name();
    if (name == u"fr_FR" || name == u"en_US")
        return u'/';
    if (name == u"de_DE")
        return u'.';
    return QChar();
}

// A date written with "/" as it reads under the running locale's separator.
QString inRunningLocale(QString text) { return text.replace(u'/', separatorOfRunningLocale()); }
} // namespace

class TestEditMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyText_data();
    void emptyText();
    void fit_data();
    void fit();
    void firstMissing_data();
    void firstMissing();
    void typing_data();
    void typing();
    void separatorFollowsTheMask();
    void erasing_data();
    void erasing();
    void dateSeparator_data();
    void dateSeparator();
    void runningLocaleSeparator();
};

void TestEditMask::emptyText_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::newRow("slash") << QChar(u'/') << "  /  /    "
                           << "__/__/____";
    QTest::newRow("dot") << QChar(u'.') << "  .  .    "
                         << "__.__.____";
}

void TestEditMask::emptyText()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QString, display);
    const EditMask m = dateMask(separator);
    // Only places in the date count: the leading mark and the two parts after the semicolons add
    // no length.
    QCOMPARE(m.length(), 10);
    QCOMPARE(m.emptyText(), text);
    QCOMPARE(m.toDisplay(m.emptyText()), display);
}

void TestEditMask::fit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<QString>("display");
    QTest::newRow("full date") << "17/08/1972"
                               << "17/08/1972"
                               << "17/08/1972";
    QTest::newRow("empty") << ""
                           << "  /  /    "
                           << "__/__/____";
    // A short text is filled with blanks up to the full ten places, so later positions stay valid.
    QTest::newRow("day and month only") << "12/08/"
                                        << "12/08/    "
                                        << "12/08/____";
    // Digits fill the digit places in order and the mask supplies its separators between them.
    QTest::newRow("digits without separators") << "17081972"
                                               << "17/08/1972"
                                               << "17/08/1972";
    QTest::newRow("letters dropped") << "ab/cd/efgh"
                                     << "  /  /    "
                                     << "__/__/____";
    QTest::newRow("too long") << "17/08/19721999"
                              << "17/08/1972"
                              << "17/08/1972";
    // A blank holds its place: the 7 stays the second digit of the day and isn't moved to the
    // first.
    QTest::newRow("blanks kept") << " 7/ 8/1972"
                                 << " 7/ 8/1972"
                                 << "_7/_8/1972";
    // The shown form of an empty field, given back as text, must count as empty.
    QTest::newRow("underscores are no digits") << "__/__/____"
                                               << "  /  /    "
                                               << "__/__/____";
    // Only slashes are rewritten for the running locale, so under de_DE the dots here are already
    // the mask's own; under the other locales they are foreign separators that get replaced.
    QTest::newRow("another separator") << "17.08.1972"
                                       << "17/08/1972"
                                       << "17/08/1972";
    QTest::newRow("blank separators") << "17 08 1972"
                                      << "17/08/1972"
                                      << "17/08/1972";
}

void TestEditMask::fit()
{
    QFETCH(QString, text);
    QFETCH(QString, fitted);
    QFETCH(QString, display);
    // The mask the windows build: its "/" stands for the running locale's separator.
    const EditMask m =
        dateMask(EditMask::dateSeparator(QLocale::system().dateFormat(QLocale::ShortFormat)));
    QCOMPARE(m.fit(inRunningLocale(text)), inRunningLocale(fitted));
    // toDisplay() gets the text before fitting, so it has to fit it itself: "17081972" is shown
    // with its separators.
    QCOMPARE(m.toDisplay(inRunningLocale(text)), inRunningLocale(display));
}

// The result is a position counted from 0, or -1 when nothing required is missing. The 9 places,
// day and month, may stay blank; the 0 places, the year at positions 6 to 9, may not.
void TestEditMask::firstMissing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("missing");
    QTest::newRow("complete") << "17/08/1972" << -1;
    QTest::newRow("optional places empty") << "  /  /1972" << -1;
    QTest::newRow("empty") << "  /  /    " << 6;
    QTest::newRow("year missing") << "12/08/    " << 6;
    QTest::newRow("last digit missing") << "12/08/197 " << 9;
    // The 2 at position 9 is there, but the gap before it, at 8, is what counts.
    QTest::newRow("inner digit missing") << "12/08/19 2" << 8;
}

void TestEditMask::firstMissing()
{
    QFETCH(QString, text);
    QFETCH(int, missing);
    QCOMPARE(dateMask().firstMissing(text), missing);
}

void TestEditMask::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("endCursor");
    // The 8 lands on position 4 and the cursor passes the separator at 5 on its own, to end at 6.
    QTest::newRow("1208 into empty") << "  /  /    " << 0 << "1208"
                                     << "12/08/    " << 6;
    QTest::newRow("whole date") << "  /  /    " << 0 << "17081972"
                                << "17/08/1972" << 10;
    QTest::newRow("overwrites") << "17/08/1972" << 0 << "2"
                                << "27/08/1972" << 1;
    QTest::newRow("letters refused") << "  /  /    " << 0 << "ab"
                                     << "  /  /    " << 0;
    // Position 2 is a separator, so the digit goes to 3 and the cursor to 4.
    QTest::newRow("typed on a separator") << "  /  /    " << 2 << "3"
                                          << "  /3 /    " << 4;
    QTest::newRow("separator steps over") << "1 /  /    " << 2 << "/5"
                                          << "1 /5 /    " << 4;
    QTest::newRow("full field refuses") << "17/08/1972" << 10 << "5"
                                        << "17/08/1972" << 10;
    QTest::newRow("blank refused") << "17/08/1972" << 0 << " "
                                   << "17/08/1972" << 0;
    // The slash after the 1 leaves the day's second place blank and moves to 3; the one after the
    // 8 does the same for the month and moves to 6.
    QTest::newRow("separator ends the day and the month") << "  /  /    " << 0 << "1/8/1972"
                                                          << "1 /8 /1972" << 10;
    // After "17" the cursor has already passed the separator, to 3. The slash typed next is taken
    // as that same separator and changes nothing; otherwise it would skip the month.
    QTest::newRow("separators after full parts are the ones stepped over")
        << "  /  /    " << 0 << "17/08/1972"
        << "17/08/1972" << 10;
    // The first slash is the one already stepped over; the second ends a month with no digits,
    // blanking it.
    QTest::newRow("second separator skips the month") << "  /  /    " << 0 << "17//1972"
                                                      << "17/  /1972" << 10;
    // Here the first slash moved the cursor itself, so the second isn't absorbed and skips the
    // month.
    QTest::newRow("separator then separator") << "  /  /    " << 0 << "1//1972"
                                              << "1 /  /1972" << 10;
    QTest::newRow("separator first skips the day") << "  /  /    " << 0 << "/8/1972"
                                                   << "  /8 /1972" << 10;
    // Only the rest of the current part is blanked: the 7 goes, the month and year stay.
    QTest::newRow("separator empties the rest of the day") << "17/08/1972" << 1 << "/"
                                                           << "1 /08/1972" << 3;
    QTest::newRow("typed over a date, separators end the parts") << "17/08/1972" << 0 << "1/8/2001"
                                                                 << "1 /8 /2001" << 10;
    // The cursor is at 3, as after typing "17", but no digit brought it there. So the slash ends
    // the month and blanks it; the stepped flag is what tells the two cases apart.
    QTest::newRow("separator at the start of a part") << "17/08/1972" << 3 << "/"
                                                      << "17/  /1972" << 6;
    // No separator follows the year, so there is no next part to go to.
    QTest::newRow("separator in the year refused") << "17/08/1972" << 7 << "/"
                                                   << "17/08/1972" << 7;
    QTest::newRow("other punctuation refused") << "  /  /    " << 0 << "-."
                                               << "  /  /    " << 0;
}

void TestEditMask::typing()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, endCursor);
    const EditMask m = dateMask();
    EditMask::Edit e{start, cursor, true};
    for (const QChar c : keys) {
        // As the field types: each key from where the one before left the cursor.
        const EditMask::Edit next = m.type(e.text, e.cursor, e.cursor, e.cursor, c, e.stepped);
        // Only an accepted key replaces the state. A refused one must leave the text as it was,
        // and the next key goes on from the old cursor and flag.
        if (next.accepted)
            e = next;
        else
            QCOMPARE(next.text, e.text);
    }
    QCOMPARE(e.text, text);
    QCOMPARE(e.cursor, endCursor);
}

void TestEditMask::separatorFollowsTheMask()
{
    // A mask built for a locale that writes dates with dots: its dot ends a part, a slash is
    // refused.
    const EditMask m = dateMask(u'.');
    // The 1 goes in, the slash is refused and leaves the cursor at 1, the dot ends the day and
    // moves to 3. Then 8 and a dot end the month, and the year fills the rest.
    EditMask::Edit e{m.emptyText(), 0, true};
    for (const QChar c : QString("1/.8.1972")) {
        const EditMask::Edit next = m.type(e.text, e.cursor, e.cursor, e.cursor, c, e.stepped);
        QCOMPARE(next.accepted, c != u'/');
        if (next.accepted)
            e = next;
    }
    QCOMPARE(e.text, "1 .8 .1972");
    QCOMPARE(m.toDisplay(e.text), "1_.8_.1972");
    // The blanks left in day and month are optional places, so the date counts as complete.
    QCOMPARE(m.firstMissing(e.text), -1);
}

// The operation is the call to make, with the key or the pasted text after a blank. Every row
// starts from 17/08/1972, and backspace uses only the from position.
void TestEditMask::erasing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("erase all") << "erase" << 0 << 10 << "  /  /    " << 0;
    // The end isn't included: positions 1 to 3 are covered, the 7 and the 0 become blanks and the
    // separator at 2 stays.
    QTest::newRow("erase keeps separators") << "erase" << 1 << 4 << "1 / 8/1972" << 1;
    // The range is cut to the text, 0 to 10, and the cursor with it.
    QTest::newRow("erase out of range") << "erase" << -5 << 50 << "  /  /    " << 0;
    QTest::newRow("backspace after separator") << "backspace" << 3 << 3 << "1 /08/1972" << 1;
    QTest::newRow("backspace at start") << "backspace" << 0 << 0 << "17/08/1972" << 0;
    // From 6 it passes the separator at 5 and erases the 8 at 4, leaving the cursor there.
    QTest::newRow("backspace over separator") << "backspace" << 6 << 6 << "17/0 /1972" << 4;
    // The selection is blanked first, then the key is typed at its start, so the rest of the day
    // and the whole month stay empty.
    QTest::newRow("typed over selection") << "type 5" << 0 << 5 << "5 /  /1972" << 1;
    QTest::newRow("separator over selection") << "type /" << 1 << 4 << "1 / 8/1972" << 3;
    // Pasting keeps only the digits. The slash doesn't end the day as a typed one would, so 0, 1
    // and 2 go to positions 0, 1 and 3, and the month keeps its 8.
    QTest::newRow("paste digits") << "paste 0/1-2" << 0 << 0 << "01/28/1972" << 4;
    // Only the 1 finds a place, the last one; the digits beyond it are dropped.
    QTest::newRow("paste past the end") << "paste 123" << 9 << 9 << "17/08/1971" << 10;
}

void TestEditMask::erasing()
{
    QFETCH(QString, operation);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    const EditMask m = dateMask();
    const QString start = "17/08/1972";
    EditMask::Edit e;
    // Any operation not named here is taken as a paste, whose text starts after the six characters
    // of "paste ".
    if (operation == "erase")
        e = m.erase(start, from, to);
    else if (operation == "backspace")
        e = m.backspace(start, from);
    else if (operation.startsWith("type "))
        e = m.type(start, from, from, to, operation.back());
    else
        e = m.paste(start, from, to, operation.mid(6));
    QCOMPARE(e.text, text);
    QCOMPARE(e.cursor, cursor);
}

void TestEditMask::dateSeparator_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("French") << "dd/MM/yyyy" << QChar(u'/');
    QTest::newRow("German") << "dd.MM.yy" << QChar(u'.');
    QTest::newRow("ISO") << "yyyy-MM-dd" << QChar(u'-');
    QTest::newRow("US") << "M/d/yy" << QChar(u'/');
    // With no separator in the format the mask still needs one, and the slash stands in.
    QTest::newRow("none") << "yyyyMMdd" << QChar(u'/');
    QTest::newRow("C locale, blank") << "d MMM yyyy" << QChar(u'/');
    // Blank and comma aren't taken as separators either, so such formats fall back to the slash.
    QTest::newRow("comma") << "d MMM, yyyy" << QChar(u'/');
}

void TestEditMask::dateSeparator()
{
    QFETCH(QString, format);
    QFETCH(QChar, separator);
    QCOMPARE(EditMask::dateSeparator(format), separator);
}

void TestEditMask::runningLocaleSeparator()
{
    // Checked first, so that a locale not listed above fails with its name and not with a
    // comparison against a null character.
    QVERIFY2(!separatorOfRunningLocale().isNull(), qPrintable(QLocale::system().name()));
    QCOMPARE(EditMask::dateSeparator(QLocale::system().dateFormat(QLocale::ShortFormat)),
             separatorOfRunningLocale());
}

MENSOLIN_CORE_TEST_MAIN(TestEditMask)
#include "tst_editmask.moc"
