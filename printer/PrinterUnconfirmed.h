#pragma once
// PrinterUnconfirmed: the hand-off failed once the job may already have been let go, and the
// scheduler did not answer when asked again whether it prints: the sheet may be on paper. The
// user is told so plainly, never that it was not printed.

#include "printer/PrinterError.h"

class PrinterUnconfirmed : public PrinterError {
public:
    PrinterUnconfirmed()
        : PrinterError("L'impression de la fiche n'a pas pu être confirmée : elle a peut-être "
                       "été imprimée. Vérifiez l'imprimante.")
    {
    }
};
