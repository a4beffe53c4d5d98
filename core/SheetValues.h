#pragma once
// What a print carries from the main window to the result sheet: the ten texts as the window
// shows them, copied unchanged.

#include <QString>

struct SheetValues {
    QString nom;       // EditNOM
    QString prenom;    // EditPRENOM
    QString naissance; // EditNAISSANCE, masked text
    QString examen;    // EditEXAMEN, masked text
    QString imc;       // EDITIMC
    QString boyd;      // EDITBOYD
    QString dubois;    // EDITDUBOIS
    QString gehan;     // EDITGEHAN
    QString haycock;   // EDITHAYCOCK
    QString mosteller; // EDITMOSTELLER
};
