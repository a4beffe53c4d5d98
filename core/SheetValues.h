#pragma once
// What a print carries from the main window to the result sheet: the ten texts as the window
// shows them, copied unchanged, and the height and weight the results shown were computed
// from, so that the paper can be checked against them.

#include <QString>

struct SheetValues {
    QString name;      // EditNOM
    QString firstName; // EditPRENOM
    QString birthDate; // EditNAISSANCE, masked text
    QString examDate;  // EditEXAMEN, masked text
    QString imc;       // EDITIMC
    QString boyd;      // EDITBOYD
    QString dubois;    // EDITDUBOIS
    QString gehan;     // EDITGEHAN
    QString haycock;   // EDITHAYCOCK
    QString mosteller; // EDITMOSTELLER
    QString taille;    // cm, of the results' computation; empty when no result is shown
    QString poids;     // kg, likewise

    bool operator==(const SheetValues &) const = default;
};
