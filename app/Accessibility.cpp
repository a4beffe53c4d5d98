/*
 * Gives the program's windows the names and descriptions a screen reader speaks, and keeps them
 * current as results change. applyAccessibleTexts goes through two constant tables, takes the rows
 * of the window it is handed, fills in their key, range and default-value marks, and writes them
 * on the controls. For the main window it then connects handlers that rewrite the result and chart
 * descriptions and announce a computation or a clearing; for the report sheet, one that announces
 * a print or a saved file. The controls must exist before the call, because they are looked up by
 * object name.
 */
#include "app/Accessibility.h"

#include "Impression/TQuickReportImage.h"
#include "calc/MeasurementRanges.h"
#include "kit/AccessibleWidget.h"
#include "kit/Announcer.h"
#include "programme/Tprogramform.h"

#include <QWidget>
#include <QtDebug>

#include <array>

namespace {
// A window and control pair must stay unique: rowOf takes the first match, while
// applyAccessibleTexts would let a later duplicate overwrite it. The rows of the result fields and
// of Chart1 are also looked up each time the results change, so they cannot be dropped from the
// table alone.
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
     "Taille du patient, de %r centimètres ; %k y mène, les flèches haut et bas la changent de "
     "1, page haut et page bas de 10"},
    {"Tprogramform", "EDITPOIDS", "Poids corporel en kilogrammes",
     "Poids du patient, de %r kilogrammes ; %k y mène, les flèches haut et bas le changent de 1, "
     "page haut et page bas de 10"},
    {"Tprogramform", "EDITIMC", "Index de masse corporelle",
     "En kilogrammes par mètre carré : le poids divisé par le carré de la taille"},
    {"Tprogramform", "EDITBOYD", "Formule de BOYD", "Surface corporelle en mètres carrés"},
    {"Tprogramform", "EDITDUBOIS", "Formule de DUBOIS", "Surface corporelle en mètres carrés"},
    {"Tprogramform", "EDITGEHAN", "Formule de GEHAN et GEORGE",
     "Surface corporelle en mètres carrés"},
    {"Tprogramform", "EDITHAYCOCK", "Formule de HAYCOCK", "Surface corporelle en mètres carrés"},
    {"Tprogramform", "EDITMOSTELLER", "Formule de MOSTELLER",
     "Surface corporelle en mètres carrés"},
    {"Tprogramform", "Image5", "Nouveau",
     "Efface le patient et les résultats ; taille %t centimètres, poids %p kilogrammes (%k)"},
    {"Tprogramform", "Image10", "Calculer",
     "Calcule l'indice de masse corporelle et les cinq surfaces corporelles (%k)"},
    {"Tprogramform", "Image11", "Imprimer",
     "Imprime la fiche de résultats sur l'imprimante par défaut, après confirmation (%k)"},
    {"Tprogramform", "Image2", "Formules",
     "Affiche la fiche des cinq formules de surface corporelle (%k)"},
    {"Tprogramform", "Image7", "A propos", "Affiche la fenêtre des auteurs (%k)"},
    {"Tprogramform", "Image8", "Quitter", "Quitte le programme, après confirmation (%k)"},
    {"Tprogramform", "Chart1", "Histogramme des surfaces corporelles",
     "Les cinq surfaces corporelles en mètres carrés, une barre par formule : %v"},
    {"Tprogramform", "AsUrlLabel1", "Adresse électronique de contact : %1",
     "Ouvre un nouveau message à %1 dans le programme de messagerie"},
    {"ProposForm", "", "A propos",
     "Les auteurs du logiciel ; Echap ou un clic droit ferme la fenêtre"},
    {"ProposForm", "Image1", "Logo MENSOLIN", ""},
    // Named by the credential on show.
    {"ProposForm", "TextFader1", "",
     "Diplômes et fonctions de l'auteur, l'un après l'autre en fondu enchaîné"},
    {"ProposForm", "AsUrlLabel3", "Site Web de l'auteur : %1",
     "Ouvre %1 dans le navigateur par défaut"},
    {"ProposForm", "AsUrlLabel2", "Adresse électronique de l'auteur : %1",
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
    // The units block, after the formulas, its units in words.
    {"FormuleForm", "Label12", "Surface corporelle : en mètres carrés", ""},
    {"FormuleForm", "Label13", "Poids : en kilogrammes", ""},
    {"FormuleForm", "Label14", "Taille : en centimètres", ""},
    {"FormuleForm", "Label16",
     "La valeur moyenne de la surface corporelle est de 1,73 mètre carré chez l'adulte", ""},
});

// Both names are needed, because windows reuse control names: Label14 is hidden in Tprogramform
// but has a text of its own in FormuleForm.
struct AccessiblePart {
    const char *window;
    const char *control;
};

// Labels that a screen reader hears within another control's name: the pieces of each result
// row's caption and its unit (the field is named by the whole caption and described with the
// unit), the units beside the two spin fields, whose names say them in words, and the
// "Surface = " before each formula, which the formula's own text starts with.
constexpr auto kSpokenElsewhere = std::to_array<AccessiblePart>({
    {"Tprogramform", "Label14"}, {"Tprogramform", "Label32"}, // body mass index
    {"Tprogramform", "Label17"}, {"Tprogramform", "Label21"}, {"Tprogramform", "Label15"},
    {"Tprogramform", "Label13"}, {"Tprogramform", "Label22"}, {"Tprogramform", "Label16"},
    {"Tprogramform", "Label20"}, {"Tprogramform", "Label23"}, {"Tprogramform", "Label24"},
    {"Tprogramform", "Label8"},  {"Tprogramform", "Label10"}, {"Tprogramform", "Label28"},
    {"Tprogramform", "Label5"},  {"Tprogramform", "Label4"},  {"Tprogramform", "Label31"},
    {"Tprogramform", "Label9"},  {"Tprogramform", "Label6"},  {"Tprogramform", "Label7"},
    {"FormuleForm", "Label6"},   {"FormuleForm", "Label7"},   {"FormuleForm", "Label8"},
    {"FormuleForm", "Label9"},   {"FormuleForm", "Label10"},
});

// The keys as a French desktop writes them: "Maj" for Shift, Enter on the keypad as Entrée.
QString keyName(const QKeySequence &sequence)
{
    // Only the first key combination of a sequence is named; a shortcut made of several successive
    // combinations would lose the rest.
    const QKeyCombination key = sequence[0];
    QString name;
    if (key.keyboardModifiers() & Qt::ControlModifier)
        name += "Ctrl+";
    if (key.keyboardModifiers() & Qt::ShiftModifier)
        name += "Maj+";
    if (key.keyboardModifiers() & Qt::AltModifier)
        name += "Alt+";
    // Return and keypad Enter get the same word, so Ctrl+Return and Ctrl+Enter both come out as
    // "Ctrl+Entrée"; commandKeyNames relies on this to list them once. Other keys take Qt's
    // portable name, which does not change with the locale.
    const Qt::Key k = key.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        name += QString::fromUtf8("Entrée");
    else
        name += QKeySequence(k).toString(QKeySequence::PortableText);
    return name;
}

// The keys of a control's command from the window's own key table, "F9 ou Ctrl+Entrée".
QString spokenKeys(const char *control)
{
    // No key gives an empty text and one key gives just its name. From two on, the last is taken
    // off before the join, so three keys A, B and C read "A, B ou C".
    QStringList spoken = commandKeyNames(control);
    if (spoken.size() < 2)
        return spoken.join(QString());
    const QString last = spoken.takeLast();
    return spoken.join(", ") + " ou " + last;
}

QString spokenRange(const char *control)
{
    // Every control other than EDITTAILLE gets the weight's range, so "%r" in the row of a third
    // field would need its own case here.
    const MeasurementRange range =
        qstrcmp(control, "EDITTAILLE") == 0 ? kWindowTaille : kWindowPoids;
    return QString::fromUtf8("%1 à %2").arg(range.low).arg(range.high);
}

} // namespace

// Gathers the keys of every command entry that names this control, not just the first. The
// duplicate test compares the spoken names rather than the key codes, and a control without a
// command gives an empty list.
QStringList commandKeyNames(const char *control)
{
    QStringList names;
    for (const Tprogramform::CommandKey &command : Tprogramform::commandKeys())
        if (qstrcmp(command.control, control) == 0)
            for (const QKeySequence &key : command.keys)
                if (const QString name = keyName(key); !names.contains(name))
                    names << name;
    return names;
}

QString accessibleDescription(const AccessibleText &row)
{
    QString text = QString::fromUtf8(row.description);
    // The tests for "%k" and "%r" only save building a text that the row does not use. "%v" and
    // "%1" pass through untouched: describeResults fills in the first.
    if (text.contains("%k"))
        text.replace("%k", spokenKeys(row.control));
    if (text.contains("%r"))
        text.replace("%r", spokenRange(row.control));
    text.replace("%t", QString::number(Tprogramform::kNewTaille));
    text.replace("%p", QString::number(Tprogramform::kNewPoids));
    return text;
}

namespace {
// The pair must have a row in kTexts. Falling out of the loop is undefined behaviour, not an empty
// result, so callers, accessibleName's included, may pass only names known to be in the table.
const AccessibleText &rowOf(const char *window, const QString &control)
{
    for (const AccessibleText &row : kTexts)
        if (qstrcmp(row.window, window) == 0 && control == QLatin1String(row.control))
            return row;
    Q_UNREACHABLE();
}

// The result fields' names as the announcements and the chart say them.
constexpr const char *kFormulaNames[] = {"BOYD", "DUBOIS", "GEHAN et GEORGE", "HAYCOCK",
                                         "MOSTELLER"};

QString fiveAreas(const QList<TFlatEdit *> &fields)
{
    QStringList areas;
    // Field 0 is the body mass index and is skipped, so field 1 goes with kFormulaNames[0], BOYD.
    // The names must keep the order of resultFields(), and the list may hold at most six fields or
    // the name index runs past the array.
    for (qsizetype i = 1; i < fields.size(); ++i)
        areas << QString::fromUtf8(kFormulaNames[i - 1]) + ' ' + fields[i]->text();
    return areas.join(", ");
}

// The descriptions of the result fields and of the chart, which say which inputs out-of-date
// results belong to, and the chart's values.
void describeResults(Tprogramform &form)
{
    const QList<TFlatEdit *> fields = form.resultFields();
    QString stale;
    // resultsFor() is dereferenced without a test here, which relies on the form reporting
    // out-of-date results only while it still holds the inputs they came from. For 170 cm and 65
    // kg the suffix ends "calculé pour 170 cm et 65 kg".
    if (form.resultsOutOfDate())
        stale = QString::fromUtf8(" ; résultat périmé : calculé pour %1 cm et %2 kg")
                    .arg(form.resultsFor()->taille)
                    .arg(form.resultsFor()->poids);
    // Each description is rebuilt from its table row, not from the text now on the control, so the
    // stale suffix cannot pile up and goes away once the results are current again.
    for (TFlatEdit *field : fields)
        Announcer::setDescription(
            *field, accessibleDescription(rowOf("Tprogramform", field->objectName())) + stale);
    const QString values =
        form.resultsFor() ? fiveAreas(fields) : QString::fromUtf8("aucun résultat");
    Announcer::setDescription(
        *form.Chart1,
        accessibleDescription(rowOf("Tprogramform", "Chart1")).replace("%v", values) + stale);
}

void followResults(Tprogramform &form)
{
    // The form is also the context object of these connections, so they end with it and the
    // captured reference cannot outlive it.
    QObject::connect(&form, &Tprogramform::resultsStateChanged, &form,
                     [&form] { describeResults(form); });
    // The Compute of the window's first show is no command of the user's: the chart, where the
    // focus starts, says the values.
    QObject::connect(&form, &Tprogramform::computed, &form, [&form] {
        if (!form.isActiveWindow())
            return;
        const QList<TFlatEdit *> fields = form.resultFields();
        // The two numbers fill %1 and %2 first; the last call then fills %3 and %4 in a single
        // pass, so nothing in the fields' text can be taken for a marker.
        Announcer::announce(
            QString::fromUtf8("Résultats calculés pour %1 cm et %2 kg : indice de masse "
                              "corporelle %3 kilogrammes par mètre carré ; surfaces corporelles "
                              "en mètres carrés : %4")
                .arg(form.resultsFor()->taille)
                .arg(form.resultsFor()->poids)
                .arg(fields[0]->text(), fiveAreas(fields)));
    });
    // The height and weight are read from the fields when the signal arrives, so the message says
    // what they hold at that moment.
    QObject::connect(&form, &Tprogramform::cleared, &form, [&form] {
        Announcer::announce(QString::fromUtf8("Nouvelle fiche : patient et résultats effacés ; "
                                              "taille %1 centimètres, poids %2 kilogrammes")
                                .arg(form.EDITTAILLE->text(), form.EDITPOIDS->text()));
    });
    // The signals report only later changes, so the present state is described once here. This
    // also replaces the raw "%v" that the table pass left in the chart's description.
    describeResults(form);
}

// A print or a saved file ends with no window of its own to show it: said where the focus is.
// A sheet that did not print has said so in its box already.
void followPrints(TQuickReportImage &sheet)
{
    // The path is used only for a saved file; outcomes other than these two are passed over in
    // silence.
    QObject::connect(&sheet, &TQuickRep::printFinished, &sheet,
                     [](TQuickRep::PrintOutcome outcome, const QString &pdfPath) {
                         if (outcome == TQuickRep::PrintOutcome::Printed)
                             Announcer::announce(QString::fromUtf8("Fiche imprimée."));
                         else if (outcome == TQuickRep::PrintOutcome::SavedAsPdf)
                             Announcer::announce(
                                 QString::fromUtf8("Fiche enregistrée : %1").arg(pdfPath));
                     });
}
} // namespace

// The span views the static table, so it stays valid for the whole run and copies no row.
std::span<const AccessibleText> accessibleTexts() { return kTexts; }

QString accessibleName(const char *window, const char *control)
{
    return QString::fromUtf8(rowOf(window, control).name);
}

// Meant to be called once per window: a second call would set the same texts again but also
// connect the handlers twice, and each announcement would be made twice.
QStringList applyAccessibleTexts(QWidget &window)
{
    QStringList missing;
    // Null has two meanings: the row belongs to another window, which is normal and goes
    // unrecorded, or the control was not found, which is added to the missing list and logged.
    // Both loops simply skip the row. An empty control name stands for the window itself.
    auto find = [&window, &missing](const char *windowName, const char *controlName) -> QWidget * {
        if (window.objectName() != QLatin1String(windowName))
            return nullptr;
        const QString control = QString::fromLatin1(controlName);
        QWidget *widget = control.isEmpty() ? &window : window.findChild<QWidget *>(control);
        if (!widget) {
            missing << QString::fromLatin1(windowName) + '/' + control;
            qWarning("no control %s for its accessible name", qPrintable(missing.back()));
        }
        return widget;
    };
    for (const AccessibleText &row : kTexts) {
        if (QWidget *widget = find(row.window, row.control)) {
            widget->setAccessibleName(QString::fromUtf8(row.name));
            widget->setAccessibleDescription(accessibleDescription(row));
        }
    }
    for (const AccessiblePart &part : kSpokenElsewhere)
        if (QWidget *widget = find(part.window, part.control))
            AccessibleWidget::setSpokenElsewhere(*widget);
    // The handlers use the form's controls and look up their rows without checking, so they are
    // connected only when every row of the window found its control. A single missing one leaves
    // the fixed texts in place, without announcements.
    if (auto *form = qobject_cast<Tprogramform *>(&window); form && missing.isEmpty())
        followResults(*form);
    // This does not depend on the missing list, since followPrints uses the sheet's signal and
    // none of its controls.
    if (auto *sheet = qobject_cast<TQuickReportImage *>(&window))
        followPrints(*sheet);
    return missing;
}
