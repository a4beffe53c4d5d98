// What a screen reader is told of the main window beyond its fixed names: the keys and ranges
// in the descriptions, the results' state and the chart's values in the descriptions, and the
// commands announced on the control that has the focus, its own description back once the
// focus leaves it.

#include "Impression/TQuickReportImage.h"
#include "app/Startup.h"
#include "kit/TApplication.h"
#include "programme/Tprogramform.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"

#include <QAccessible>
#include <QTest>

namespace {
// The multi-argument form of arg() fills all five places in one pass. The chart's description and
// the Compute announcement both embed this text, so its order, separators and digits have to match
// in both places.
const QString kAreas170x65 =
    QString("BOYD %1, DUBOIS %2, GEHAN et GEORGE %3, HAYCOCK %4, MOSTELLER %5")
        .arg(reference::results170x65[reference::Boyd], reference::results170x65[reference::Dubois],
             reference::results170x65[reference::Gehan],
             reference::results170x65[reference::Haycock],
             reference::results170x65[reference::Mosteller]);
// Only the lead-in, ending in a colon and a blank. What follows is either the five areas or, after
// New, the words for no result.
const QString kChart =
    QString::fromUtf8("Les cinq surfaces corporelles en mètres carrés, une barre par formule : ");
const QString kImc =
    QString::fromUtf8("En kilogrammes par mètre carré : le poids divisé par le carré de la taille");
const QString kArea = QString::fromUtf8("Surface corporelle en mètres carrés");
} // namespace

// All the slots work on one window, created once in initTestCase(), so whatever a test leaves in
// the fields is what the next one starts from. Qt Test runs the slots in the order they are
// declared. resultsState() counts on the 170 cm and 65 kg results present at opening, and the
// tests that clear the results compute that same pair again before they end.
class TestAccessibility : public QObject {
    Q_OBJECT
    Windows *m_windows = nullptr;
    // Taken from m_windows in initTestCase() and never deleted here. It stays null until then, so
    // no other slot can work without that one.
    Tprogramform *m_form = nullptr;

    // Asks the accessibility interface rather than the widget's property, so the tests compare
    // what an assistive tool would be given. The control is looked up by object name and the
    // result is used unchecked: the name must be that of an existing child of the form.
    QString description(const char *control) const
    {
        return QAccessible::queryAccessibleInterface(m_form->findChild<QWidget *>(control))
            ->text(QAccessible::Description);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The application object has to exist before the windows, and the form must be taken from
        // them before it is awaited.
        m_windows = &createWindows(*application());
        m_form = m_windows->programform;
        application()->showMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        // Being exposed is not enough. QApplication::focusWidget() gives a widget only while one
        // of the program's windows is active, and announcements() sends its keys to that widget.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    // The accented texts are plain literals here: Qt Test decodes them as UTF-8 when they are
    // streamed into a QString column.
    void keysAndRanges_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        QTest::newRow("height") << "EDITTAILLE"
                                << "Taille du patient, de 30 à 250 centimètres ; Alt+T y mène, "
                                   "les flèches haut et bas la changent de 1, page haut et page "
                                   "bas de 10";
        QTest::newRow("weight") << "EDITPOIDS"
                                << "Poids du patient, de 1 à 200 kilogrammes ; Alt+O y mène, les "
                                   "flèches haut et bas le changent de 1, page haut et page bas "
                                   "de 10";
        QTest::newRow("Compute, three keys, two names")
            << "Image10"
            << "Calcule l'indice de masse corporelle et les cinq surfaces corporelles (F9 ou "
               "Ctrl+Entrée)";
        QTest::newRow("New") << "Image5"
                             << "Efface le patient et les résultats ; taille 150 centimètres, "
                                "poids 50 kilogrammes (Ctrl+N)";
        QTest::newRow("About, with Shift") << "Image7"
                                           << "Affiche la fenêtre des auteurs (Maj+F1)";
        QTest::newRow("Quit") << "Image8"
                              << "Quitte le programme, après confirmation (Ctrl+Q)";
    }
    void keysAndRanges()
    {
        QFETCH(QString, control);
        QFETCH(QString, description);
        // The fetched column hides the method of the same name, hence the explicit this.
        QCOMPARE(this->description(qPrintable(control)), description);
    }

    // The window opened with the results for 170 cm and 65 kg; a height typed makes them out of
    // date, in every result field's description and the chart's, until Compute; New leaves no
    // result to describe.
    void resultsState()
    {
        // The suffix names the pair the results were computed for, not the one now typed: with 171
        // in the height field it still says 170 cm.
        const QString stale =
            QString::fromUtf8(" ; résultat périmé : calculé pour 170 cm et 65 kg");
        QCOMPARE(description("Chart1"), kChart + kAreas170x65);
        QCOMPARE(description("EDITIMC"), kImc);
        QCOMPARE(description("EDITMOSTELLER"), kArea);

        m_form->EDITTAILLE->setText("171");
        QCOMPARE(description("EDITIMC"), kImc + stale);
        QCOMPARE(description("EDITBOYD"), kArea + stale);
        QCOMPARE(description("Chart1"), kChart + kAreas170x65 + stale);

        // Typing the computed height again removes the suffix without a new Compute, so being out
        // of date depends on the values and not on the field having been edited.
        m_form->EDITTAILLE->setText("170");
        QCOMPARE(description("EDITIMC"), kImc);

        // Compute announces its results in the description of the focused control. With the focus
        // parked on EditPRENOM, EDITIMC and Chart1 keep their own descriptions, which are the ones
        // compared next.
        m_form->EDITTAILLE->setText("172");
        m_form->EditPRENOM->setFocus(Qt::TabFocusReason);
        m_form->Image10Click();
        QCOMPARE(description("EDITIMC"), kImc);
        // The reference row covers 170 cm only, so for 172 cm and 65 kg the first area is written
        // out, with its decimal comma.
        QVERIFY(description("Chart1").startsWith(kChart + "BOYD 1,76798728250183, "));

        // New changes height and weight too, yet no suffix may appear: with the results gone there
        // is nothing left to be out of date.
        m_form->Image5Click();
        QCOMPARE(description("Chart1"), kChart + QString::fromUtf8("aucun résultat"));
        QCOMPARE(description("EDITIMC"), kImc);
        // Puts back the 170 cm and 65 kg results, which announcements() expects in the chart's own
        // description.
        m_form->EDITTAILLE->setText("170");
        m_form->EDITPOIDS->setText("65");
        m_form->Image10Click();
    }

    void announcements_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("spoken");
        // The holder's own description, back once the focus has left it.
        QTest::addColumn<QString>("own");
        const QString height = QString::fromUtf8(
            "Taille du patient, de 30 à 250 centimètres ; Alt+T y mène, les flèches haut et bas "
            "la changent de 1, page haut et page bas de 10");
        // One text serves the three Compute rows, since what is said does not depend on which
        // control has the focus.
        const QString computed =
            QString::fromUtf8(
                "Résultats calculés pour 170 cm et 65 kg : indice de masse corporelle ") +
            reference::results170x65[reference::Imc] +
            QString::fromUtf8(" kilogrammes par mètre carré ; surfaces corporelles en mètres "
                              "carrés : ") +
            kAreas170x65;
        QTest::newRow("Compute on a result field") << "EDITIMC"
                                                   << "compute" << computed << kImc;
        QTest::newRow("Compute on the height") << "EDITTAILLE"
                                               << "compute" << computed << height;
        QTest::newRow("Compute on the chart") << "Chart1"
                                              << "compute" << computed << kChart + kAreas170x65;
        // The focus starts on EDITIMC but ends on the surname, so the last column is the surname's
        // own description and not that of the control named in the first.
        QTest::newRow("New, on the surname it leads to")
            << "EDITIMC"
            << "new"
            << QString::fromUtf8("Nouvelle fiche : patient et résultats effacés ; taille 150 "
                                 "centimètres, poids 50 kilogrammes")
            << QString::fromUtf8("Nom du patient, écrit en majuscules");
    }
    // Said on the focused control alone, which keeps the focus (New's moves to the surname), and
    // its own description is back once the focus leaves it.
    void announcements()
    {
        QFETCH(QString, focus);
        QFETCH(QString, command);
        QFETCH(QString, spoken);
        QFETCH(QString, own);
        auto *focused = m_form->findChild<QWidget *>(focus);
        focused->setFocus(Qt::TabFocusReason);
        // The commands go in as key presses on the focused widget, not as direct calls to the
        // click methods, so the keys themselves are tested as well.
        if (command == "compute")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        // Read again after the command, because New moves the focus and the announcement belongs
        // to the control that ends up with it.
        QWidget *holder = QApplication::focusWidget();
        QVERIFY(holder);
        // Polled, so the announcement may arrive after the key press has returned. The checks
        // below rely on it being in place.
        QTRY_COMPARE(holder->accessibleDescription(), spoken);
        QCOMPARE(holder->objectName(), command == "new" ? QString("EditNOM") : focus);
        // The events that carry it to a screen reader are the widgets' own (seen on the bus by
        // tst_atspi); here, which controls hold it.
        QStringList said;
        // Goes through every child widget, so a second control carrying the same text would make
        // the list longer and show up by name in the comparison.
        for (QWidget *w : m_form->findChildren<QWidget *>())
            if (QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description) == spoken)
                said << w->objectName();
        QCOMPARE(said, QStringList{holder->objectName()});
        // The holder has to lose the focus for its description to return. Were the holder
        // EditPRENOM itself, focusing it again would move nothing, so EditNOM takes the focus
        // instead.
        m_form->EditPRENOM->setFocus(Qt::TabFocusReason);
        if (holder == m_form->EditPRENOM)
            m_form->EditNOM->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(holder)->text(QAccessible::Description),
                     own);
        // New has left 150 cm, 50 kg and no results, so the reference pair is computed again for
        // whatever runs next. That Compute is announced on EditPRENOM, and moving on to EditNOM
        // takes the announcement off it.
        if (command == "new") {
            m_form->EDITTAILLE->setText("170");
            m_form->EDITPOIDS->setText("65");
            m_form->EditPRENOM->setFocus(Qt::TabFocusReason);
            m_form->Image10Click();
            m_form->EditNOM->setFocus(Qt::TabFocusReason);
        }
    }

    void printOutcomes_data()
    {
        QTest::addColumn<TQuickRep::PrintOutcome>("outcome");
        QTest::addColumn<QString>("spoken"); // empty: nothing said, the box said it
        using O = TQuickRep::PrintOutcome;
        QTest::newRow("printed") << O::Printed << QString::fromUtf8("Fiche imprimée.");
        // The path must be the one printOutcomes() passes with the signal, as it is repeated in
        // the spoken text.
        QTest::newRow("saved as a PDF")
            << O::SavedAsPdf
            << QString::fromUtf8(
                   "Fiche enregistrée : /home/u/Documents/DUPONT Jean 03-01-2027.pdf");
        QTest::newRow("unconfirmed") << O::Unconfirmed << QString();
        QTest::newRow("not printed") << O::NotPrinted << QString();
        QTest::newRow("refused") << O::Refused << QString();
    }
    // The end of a print, said on the control that has the focus once the boxes are gone.
    void printOutcomes()
    {
        QFETCH(TQuickRep::PrintOutcome, outcome);
        QFETCH(QString, spoken);
        m_form->EDITIMC->setFocus(Qt::TabFocusReason);
        // Read before the signal, while the field still has its own description, to serve as the
        // reference for both branches below.
        const QString own = m_form->EDITIMC->accessibleDescription();
        // Emitting the report's signal by hand plays the end of a print with no printer or dialog
        // involved. The path goes along with every outcome, but only the PDF row expects to hear
        // it.
        Q_EMIT m_windows->QuickReportImage()->printFinished(
            outcome, QStringLiteral("/home/u/Documents/DUPONT Jean 03-01-2027.pdf"));
        if (spoken.isEmpty()) {
            QCOMPARE(m_form->EDITIMC->accessibleDescription(), own);
        } else {
            QTRY_COMPARE(m_form->EDITIMC->accessibleDescription(), spoken);
            // Besides checking the return, this leaves EDITIMC with its own text. Otherwise the
            // next row would record the announcement as the field's own description.
            m_form->EditNOM->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(m_form->EDITIMC->accessibleDescription(), own);
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it.
MENSOLIN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
