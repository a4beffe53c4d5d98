/*
 * Gives the controls of one window their screen-reader texts from two constant tables.
 * applyAccessibleTexts walks both tables in full, passes over the rows of other windows by
 * comparing objectName, and looks the remaining ones up among the window's descendants. The names
 * are matched only at run time, so a renamed control still compiles and shows up in the returned
 * list and the log. The window therefore needs its objectName and its children before the call.
 */
#include "app/Accessibility.h"

#include "kit/AccessibleWidget.h"

#include <QWidget>
#include <QtDebug>

#include <array>

namespace {
// Names and descriptions are decoded as UTF-8, but window and control names as Latin-1, so those
// two columns must stay plain ASCII to match. The row count is deduced, so a row can be added
// without changing a size. A "%1" is set on the control as it stands; nothing here replaces it.
constexpr auto kTexts = std::to_array<AccessibleText>({
    {"Tprogramform", "", "MENSOLIN",
     "Calcul de l'indice de masse corporelle et de la surface corporelle"},
    {"Tprogramform", "Image1", "Logo MENSOLIN", ""},
    {"Tprogramform", "EditNOM", "Nom", "Nom du patient, écrit en majuscules"},
    {"Tprogramform", "EditPRENOM", "Prénom", "Prénom du patient"},
    {"Tprogramform", "EditNAISSANCE", "Date de naissance",
     "Date de naissance du patient, jour, mois et année"},
    {"Tprogramform", "EditEXAMEN", "Date de l'examen", "Date du jour, en lecture seule"},
    {"Tprogramform", "EDITTAILLE", "Taille en centimètres",
     "Taille du patient, de 30 à 250 cm ; Alt+T y mène, les flèches haut et bas la changent de "
     "1, page haut et page bas de 10"},
    {"Tprogramform", "EDITPOIDS", "Poids corporel en kilogrammes",
     "Poids du patient, de 1 à 200 kg ; Alt+O y mène, les flèches haut et bas le changent de 1, "
     "page haut et page bas de 10"},
    {"Tprogramform", "EDITIMC", "Index de masse corporelle",
     "En kg/m2 : le poids divisé par le carré de la taille"},
    {"Tprogramform", "EDITBOYD", "Formule de BOYD", "Surface corporelle en m2"},
    {"Tprogramform", "EDITDUBOIS", "Formule de DUBOIS", "Surface corporelle en m2"},
    {"Tprogramform", "EDITGEHAN", "Formule de GEHAN et GEORGE", "Surface corporelle en m2"},
    {"Tprogramform", "EDITHAYCOCK", "Formule de HAYCOCK", "Surface corporelle en m2"},
    {"Tprogramform", "EDITMOSTELLER", "Formule de MOSTELLER", "Surface corporelle en m2"},
    {"Tprogramform", "Image5", "Nouveau",
     "Efface le patient et les résultats ; taille 150 cm, poids 50 kg (Ctrl+N)"},
    {"Tprogramform", "Image10", "Calculer",
     "Calcule l'indice de masse corporelle et les cinq surfaces corporelles (F9 ou Ctrl+Entrée)"},
    {"Tprogramform", "Image11", "Imprimer",
     "Imprime la fiche de résultats sur l'imprimante par défaut, après confirmation (Ctrl+P)"},
    {"Tprogramform", "Image2", "Formules",
     "Affiche la fiche des cinq formules de surface corporelle (F1)"},
    {"Tprogramform", "Image7", "A propos", "Affiche la fenêtre des auteurs (Maj+F1)"},
    {"Tprogramform", "Image8", "Quitter", "Quitte le programme, après confirmation (Ctrl+Q)"},
    {"Tprogramform", "Chart1", "Histogramme des surfaces corporelles",
     "Les cinq surfaces corporelles en m2, une barre par formule"},
    {"Tprogramform", "AsUrlLabel1", "Adresse électronique de contact",
     "Ouvre un nouveau message à %1 dans le programme de messagerie"},
    {"ProposForm", "", "A propos",
     "Les auteurs du logiciel ; Echap ou un clic droit ferme la fenêtre"},
    {"ProposForm", "Image1", "Logo MENSOLIN", ""},
    // Named by the credential on show.
    {"ProposForm", "TextFader1", "",
     "Diplômes et fonctions de l'auteur, l'un après l'autre en fondu enchaîné"},
    {"ProposForm", "AsUrlLabel3", "Site Web de l'auteur", "Ouvre %1 dans le navigateur par défaut"},
    {"ProposForm", "AsUrlLabel2", "Adresse électronique de l'auteur",
     "Ouvre un nouveau message à %1 dans le programme de messagerie"},
    {"FormuleForm", "", "Formules de surface corporelle",
     "Les cinq formules et leurs unités ; Echap ou un clic droit ferme la fenêtre"},
    {"FormuleForm", "Image1", "Logo MENSOLIN", ""},
    // Each formula as it is read aloud; the exponents the sheet raises are said "puissance".
    {"FormuleForm", "OHSymbLabel3",
     "Surface = 0,0003207 x ( Poids x 1000 ) puissance ( 0,7285 - 0,0188 x log( Poids x 1000 ) "
     ") x Taille puissance 0,3",
     "Formule de Boyd"},
    {"FormuleForm", "OHSymbLabel1",
     "Surface = 0,007184 x Poids puissance 0,425 x Taille puissance 0,725", "Formule de DuBois"},
    {"FormuleForm", "OHSymbLabel4",
     "Surface = 0,0235 x Poids puissance 0,51456 x Taille puissance 0,42246",
     "Formule de Gehan et George"},
    {"FormuleForm", "OHSymbLabel5",
     "Surface = 0,024265 x Poids puissance 0,5378 x Taille puissance 0,3964", "Formule de Haycock"},
    {"FormuleForm", "OHSymbLabel6", "Surface = ( Poids x Taille / 3600 ) puissance 0,5",
     "Formule de Mosteller"},
});

// The same two keys as in AccessibleText without the texts, since these labels receive a mark and
// no name of their own.
struct AccessiblePart {
    const char *window;
    const char *control;
};

// Labels that a screen reader hears within another control's name: the pieces of each result
// row's caption and its unit (the field is named by the whole caption and described with the
// unit), and the "Surface = " before each formula, which the formula's own text starts with.
constexpr auto kSpokenElsewhere = std::to_array<AccessiblePart>({
    {"Tprogramform", "Label14"}, {"Tprogramform", "Label32"}, // body mass index
    {"Tprogramform", "Label17"}, {"Tprogramform", "Label21"}, {"Tprogramform", "Label15"},
    {"Tprogramform", "Label13"}, {"Tprogramform", "Label22"}, {"Tprogramform", "Label16"},
    {"Tprogramform", "Label20"}, {"Tprogramform", "Label23"}, {"Tprogramform", "Label24"},
    {"Tprogramform", "Label8"},  {"Tprogramform", "Label10"}, {"Tprogramform", "Label28"},
    {"Tprogramform", "Label5"},  {"Tprogramform", "Label4"},  {"Tprogramform", "Label31"},
    {"Tprogramform", "Label9"},  {"FormuleForm", "Label6"},   {"FormuleForm", "Label7"},
    {"FormuleForm", "Label8"},   {"FormuleForm", "Label9"},   {"FormuleForm", "Label10"},
});
} // namespace

// The span views a constant with static storage, so it stays valid for the whole run and needs no
// copy.
std::span<const AccessibleText> accessibleTexts() { return kTexts; }

QStringList applyAccessibleTexts(QWidget &window)
{
    // Filled by both passes below, so its order is that of the tables: named controls first, then
    // labels spoken elsewhere.
    QStringList missing;
    // Null has two meanings here: the row belongs to another window, which is normal and silent,
    // or its control does not exist, which is recorded first. The loops skip both alike. With
    // ProposForm, the row Tprogramform/EditNOM gives null without being reported.
    auto find = [&window, &missing](const char *windowName, const char *controlName) -> QWidget * {
        // A window whose objectName is in no row gets no text and an empty list, so an empty
        // result alone does not prove that anything was set.
        if (window.objectName() != QLatin1String(windowName))
            return nullptr;
        const QString control = QString::fromLatin1(controlName);
        // The window is not among its own children, so the row with an empty control name has to
        // take it directly. For the others findChild searches at every depth, and a control may
        // sit inside nested containers.
        QWidget *widget = control.isEmpty() ? &window : window.findChild<QWidget *>(control);
        if (!widget) {
            missing << QString::fromLatin1(windowName) + '/' + control;
            // The temporary behind qPrintable lives until the end of this statement, long enough
            // for the message to be written.
            qWarning("no control %s for its accessible name", qPrintable(missing.back()));
        }
        return widget;
    };
    for (const AccessibleText &row : kTexts) {
        if (QWidget *widget = find(row.window, row.control)) {
            // Both texts are set even when empty, replacing what the control had before. If two
            // rows named the same control, the later one would win.
            widget->setAccessibleName(QString::fromUtf8(row.name));
            widget->setAccessibleDescription(QString::fromUtf8(row.description));
        }
    }
    // Runs through the same lookup, so a label renamed in a form is reported just like a missing
    // field.
    for (const AccessiblePart &part : kSpokenElsewhere)
        if (QWidget *widget = find(part.window, part.control))
            AccessibleWidget::setSpokenElsewhere(*widget);
    // The controls that were found have their texts even when others are listed here: a missing
    // one does not stop the loops.
    return missing;
}
