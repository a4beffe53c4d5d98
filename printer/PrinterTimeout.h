#pragma once
// PrinterTimeout: the printing system did not answer in the time a print may wait for it (a
// scheduler that hangs, a print server gone from the network). Nothing was printed; the sheet
// asks whether to save the page as a PDF file instead.

#include "printer/PrinterError.h"

class PrinterTimeout : public PrinterError {
public:
    PrinterTimeout() : PrinterError("L'imprimante ne répond pas.") {}
};
