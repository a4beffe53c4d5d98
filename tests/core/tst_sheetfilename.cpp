// The file name proposed for a sheet saved as PDF: names kept as shown, every blank or character a
// file system refuses folded into "_", the examination date turned year first whatever its
// separator, and the whole name within the 255 bytes a file system takes.

#include "core/SheetFileName.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

#include <string>

// Each row gives the three fields as they stand in the window and the exact name expected. The
// parts are joined by single blanks, while blanks inside a part become underscores, so the borders
// between surname, first name and date stay visible.
class TestSheetFileName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("examDate");
        QTest::addColumn<QString>("fileName");
        // Accented letters are kept as they are, not reduced to plain ones. Day, month and year
        // are turned round so that names sort by date.
        QTest::newRow("plain names, accents kept") << "CORPOREL"
                                                   << "Hélène"
                                                   << "20/12/2026"
                                                   << "MENSOLIN CORPOREL Hélène 2026-12-20.pdf";
        // The two blanks after LA give one underscore: a run is folded as a whole, not character
        // by character.
        QTest::newRow("inner blanks, one underscore per run")
            << "DE LA  ROCHEFOUCAULD"
            << "Marie Louise"
            << "01/02/2025"
            << "MENSOLIN DE_LA_ROCHEFOUCAULD Marie_Louise 2025-02-01.pdf";
        QTest::newRow("hyphen and apostrophe are fine in a file name")
            << "D'ARC-LIANCOURT"
            << "Jeanne"
            << "31/12/1999"
            << "MENSOLIN D'ARC-LIANCOURT Jeanne 1999-12-31.pdf";
        // Nine refused characters stand between ten letters, and each is replaced by an
        // underscore, so the letters don't run together.
        QTest::newRow("every refused character") << "A/B\\C:D*E?F\"G<H>I|J"
                                                 << "x"
                                                 << "20/12/2026"
                                                 << "MENSOLIN A_B_C_D_E_F_G_H_I_J x 2026-12-20.pdf";
        // The no-break space and the control characters 1 and 127 count like the tab. The one that
        // ends the first name leaves no underscore behind.
        QTest::newRow("control characters, tab, no-break space")
            << QString("A") + QChar(1) + "B\tC" + QChar(0xa0) + "D" << QString("E") + QChar(0x7f)
            << "20/12/2026"
            << "MENSOLIN A_B_C_D E 2026-12-20.pdf";
        // Slashes and blanks mixed at the ends go together; trimming blanks alone would leave
        // "_DUPONT_".
        QTest::newRow("blanks and slashes at the ends dropped")
            << "  /DUPONT/ "
            << " Jean "
            << "20/12/2026"
            << "MENSOLIN DUPONT Jean 2026-12-20.pdf";
        // A missing part takes its separating blank with it, so no double blank is left before the
        // date.
        QTest::newRow("surname only") << "DUPONT"
                                      << ""
                                      << "20/12/2026"
                                      << "MENSOLIN DUPONT 2026-12-20.pdf";
        QTest::newRow("first name only") << ""
                                         << "Jean"
                                         << "20/12/2026"
                                         << "MENSOLIN Jean 2026-12-20.pdf";
        // The word "fiche" stands in only when neither name is left; with one of them present it
        // is not added.
        QTest::newRow("both names empty") << ""
                                          << ""
                                          << "20/12/2026"
                                          << "MENSOLIN fiche 2026-12-20.pdf";
        // What counts is the name after folding and trimming. Both of these come out empty, so
        // they are treated like empty fields.
        QTest::newRow("names of nothing but refused characters") << " / "
                                                                 << "::"
                                                                 << "20/12/2026"
                                                                 << "MENSOLIN fiche 2026-12-20.pdf";
        // This is the field's mask with no digits typed. The date is left out together with its
        // blank, and the name is still made.
        QTest::newRow("empty date field") << "DUPONT"
                                          << "Jean"
                                          << "  /  /    "
                                          << "MENSOLIN DUPONT Jean.pdf";
        // A day and month without a year give no partial date: it is whole or absent.
        QTest::newRow("half-typed date") << "DUPONT"
                                         << "Jean"
                                         << "20/12/    "
                                         << "MENSOLIN DUPONT Jean.pdf";
        // The impossible day is not rolled over into March; the date is dropped.
        QTest::newRow("date that does not exist") << "DUPONT"
                                                  << "Jean"
                                                  << "31/02/2026"
                                                  << "MENSOLIN DUPONT Jean.pdf";
        // The separator follows the locale, so the date must be recognised with dashes, dots or
        // slashes alike. The result is written with dashes in all three cases.
        QTest::newRow("date with the dashes of a my_MM locale")
            << "DUPONT"
            << "Jean"
            << "21-12-2026"
            << "MENSOLIN DUPONT Jean 2026-12-21.pdf";
        QTest::newRow("date with the dots of a de_DE locale")
            << "DUPONT"
            << "Jean"
            << "21.12.2026"
            << "MENSOLIN DUPONT Jean 2026-12-21.pdf";
        // 255 bytes at most: 9 of "MENSOLIN ", 15 of the date and extension, and as many whole
        // two-byte É (115, 230 bytes) or four-byte U+1D11E (57, 228 bytes) as fit in the rest.
        QTest::newRow("surname of 130 É")
            << QString(130, QChar(0xc9)) << "Jean"
            << "20/12/2026"
            << "MENSOLIN " + QString(115, QChar(0xc9)) + " 2026-12-20.pdf";
        // Each of these characters is a surrogate pair in a QString and four bytes in UTF-8. Of
        // the 231 bytes left, 57 take 228 and a 58th would need 232, so the cut must count bytes
        // yet fall between whole pairs. The first name is lost, but the date and extension stay.
        QTest::newRow("surname of 100 four-byte characters")
            << QString::fromUcs4(std::u32string(100, U'\U0001D11E').c_str(), 100) << "Jean"
            << "20/12/2026"
            << "MENSOLIN " + QString::fromUcs4(std::u32string(57, U'\U0001D11E').c_str(), 57) +
                   " 2026-12-20.pdf";
        // 251 bytes before ".pdf": the cut falls just after the blank that follows the surname,
        // and the blank goes too.
        QTest::newRow("long surname, no date, first name cut off")
            << QString(241, u'A') << "Jean"
            << "  /  /    "
            << "MENSOLIN " + QString(241, u'A') + ".pdf";
        // 2024 is a leap year, so the check for real dates must let this one through.
        QTest::newRow("leap day") << "DUPONT"
                                  << "Jean"
                                  << "29/02/2024"
                                  << "MENSOLIN DUPONT Jean 2024-02-29.pdf";
    }
    void name()
    {
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(QString, examDate);
        QFETCH(QString, fileName);
        const QString made = sheetFileName(name, firstName, examDate);
        QCOMPARE(made, fileName);
        // The limit is in UTF-8 bytes, not in characters: the 115 É count as 230. Checked for each
        // row, short names included.
        QVERIFY(made.toUtf8().size() <= 255);
    }
};

MENSOLIN_CORE_TEST_MAIN(TestSheetFileName)
#include "tst_sheetfilename.moc"
