#pragma once
// The name proposed for a result sheet saved as a PDF file instead of printed:
// "MENSOLIN NOM Prénom AAAA-MM-JJ.pdf" from the texts the main window showed (surname, first name,
// examination date as the field holds it, JJ/MM/AAAA). Inside a name, every run of blanks,
// control characters and characters that some file system refuses (/ \ : * ? " < > |) becomes
// one "_", so that the parts stay told apart by their single blanks and the file copies anywhere.
// "fiche" stands for the two names when both are empty; an incomplete date is left out.

#include <QString>

QString SheetFileName(const QString &nom, const QString &prenom, const QString &examen);
