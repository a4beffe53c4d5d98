#pragma once
// The name proposed for a result sheet saved as a PDF file instead of printed:
// "MENSOLIN NOM Prénom AAAA-MM-JJ.pdf" from the texts the main window showed (surname, first name,
// examination date as the field holds it, JJ/MM/AAAA with the separator of the user's locale).
// Inside a name, every run of blanks, control characters and characters that some file system
// refuses (/ \ : * ? " < > |) becomes one "_", so that the parts stay told apart by their single
// blanks and the file copies anywhere. "fiche" stands for the two names when both are empty; an
// incomplete date is left out. File systems take names of at most 255 bytes: longer names are
// cut short, at a whole character, before the date and the ".pdf", which always stay.

#include <QString>

QString sheetFileName(const QString &name, const QString &firstName, const QString &examDate);
