#pragma once
// Start-up as the program runs it, in one place: main() and the tests and benchmarks that run
// the whole program in their own process all go through these.

class TApplication;

// Qt's translations, the font substitutes, the locale's decimal separator and the title.
void PrepareApplication(TApplication &application);

// The four windows in their order (main window, about window, result sheet, formula sheet),
// hidden, with their accessible names.
void CreateWindows(TApplication &application);
