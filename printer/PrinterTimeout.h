#pragma once
// EPrinterTimeout: the printing system did not answer in the time a print may wait for it (a
// scheduler that hangs, a print server gone from the network). Nothing was printed; the sheet
// asks whether to save the page as a PDF file instead.

#include "EPrinterError.h"

class EPrinterTimeout : public EPrinterError {
public:
    EPrinterTimeout() : EPrinterError("L'imprimante ne répond pas.") {}
};
