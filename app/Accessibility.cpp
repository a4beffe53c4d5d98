#include "Accessibility.h"

#include "TAccessibleWidget.h"

#include <QWidget>
#include <QtDebug>

#include <array>

namespace {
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
     "Taille du patient, de 30 à 250 cm, réglée par les boutons haut et bas"},
    {"Tprogramform", "EDITPOIDS", "Poids corporel en kilogrammes",
     "Poids du patient, de 1 à 200 kg, réglé par les boutons haut et bas"},
    {"Tprogramform", "EDITIMC", "Index de masse corporelle",
     "Résultat en kg/m2 : le poids divisé par le carré de la taille"},
    {"Tprogramform", "EDITBOYD", "Surface corporelle, formule de Boyd",
     "Résultat en m2 selon la formule de Boyd"},
    {"Tprogramform", "EDITDUBOIS", "Surface corporelle, formule de DuBois",
     "Résultat en m2 selon la formule de DuBois"},
    {"Tprogramform", "EDITGEHAN", "Surface corporelle, formule de Gehan et George",
     "Résultat en m2 selon la formule de Gehan et George"},
    {"Tprogramform", "EDITHAYCOCK", "Surface corporelle, formule de Haycock",
     "Résultat en m2 selon la formule de Haycock"},
    {"Tprogramform", "EDITMOSTELLER", "Surface corporelle, formule de Mosteller",
     "Résultat en m2 selon la formule de Mosteller"},
    {"Tprogramform", "Image5", "Nouveau",
     "Efface le patient et les résultats ; taille 150 cm, poids 50 kg"},
    {"Tprogramform", "Image10", "Calculer",
     "Calcule l'indice de masse corporelle et les cinq surfaces corporelles"},
    {"Tprogramform", "Image11", "Imprimer",
     "Imprime la fiche de résultats sur l'imprimante par défaut, après confirmation"},
    {"Tprogramform", "Image2", "Formules",
     "Affiche la fiche des cinq formules de surface corporelle"},
    {"Tprogramform", "Image7", "A propos", "Affiche la fenêtre des auteurs"},
    {"Tprogramform", "Image8", "Quitter", "Quitte le programme, après confirmation"},
    {"Tprogramform", "Chart1", "Histogramme des surfaces corporelles",
     "Les cinq surfaces corporelles en m2, une barre par formule"},
    {"Tprogramform", "AsUrlLabel1", "Adresse électronique de contact",
     "Ouvre un nouveau message dans le programme de messagerie"},
    {"ProposForm", "", "A propos", "Les auteurs du logiciel ; un clic droit ferme la fenêtre"},
    {"ProposForm", "Image1", "Logo MENSOLIN", ""},
    {"ProposForm", "TextFader1", "Diplômes et fonctions de l'auteur",
     "Les lignes se succèdent en fondu enchaîné"},
    {"ProposForm", "AsUrlLabel3", "Site Web de l'auteur",
     "Ouvre l'adresse dans le navigateur par défaut"},
    {"ProposForm", "AsUrlLabel2", "Adresse électronique de l'auteur",
     "Ouvre un nouveau message dans le programme de messagerie"},
    {"FormuleForm", "", "Formules de surface corporelle",
     "Les cinq formules et leurs unités ; un clic droit ferme la fenêtre"},
    {"FormuleForm", "Image1", "Logo MENSOLIN", ""},
    {"FormuleForm", "OHSymbLabel3", "Formule de Boyd", "Surface corporelle selon Boyd"},
    {"FormuleForm", "OHSymbLabel1", "Formule de DuBois", "Surface corporelle selon DuBois"},
    {"FormuleForm", "OHSymbLabel4", "Formule de Gehan et George",
     "Surface corporelle selon Gehan et George"},
    {"FormuleForm", "OHSymbLabel5", "Formule de Haycock", "Surface corporelle selon Haycock"},
    {"FormuleForm", "OHSymbLabel6", "Formule de Mosteller", "Surface corporelle selon Mosteller"},
});
} // namespace

std::span<const AccessibleText> AccessibleTexts() { return kTexts; }

QStringList ApplyAccessibleTexts(QWidget &window)
{
    TAccessibleWidget::InstallFactory();
    QStringList missing;
    for (const AccessibleText &row : kTexts) {
        if (window.objectName() != QLatin1String(row.window))
            continue;
        const QString control = QString::fromLatin1(row.control);
        QWidget *widget = control.isEmpty() ? &window : window.findChild<QWidget *>(control);
        if (!widget) {
            missing << QString::fromLatin1(row.window) + '/' + control;
            qWarning("no control %s for its accessible name", qPrintable(missing.back()));
            continue;
        }
        widget->setAccessibleName(QString::fromUtf8(row.name));
        widget->setAccessibleDescription(QString::fromUtf8(row.description));
    }
    return missing;
}
