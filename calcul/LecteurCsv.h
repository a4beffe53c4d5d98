#pragma once
// Rows of a CSV text read in chunks, so that memory stays the same whatever the number of rows.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// The first two fields of each row, unquoted, handed on in input order. The field separator is
// the first ";", "," or tab found outside quotes in the file, so the first line that has more
// than one field decides it; quoted fields may hold separators, doubled quotes and line breaks.
// A row with a single field has an empty second one. Lines that are empty or hold only
// spaces are skipped, as is a first row whose first field starts with neither a digit nor a
// sign (a header). A UTF-8 byte-order mark at the start and a CR before each LF are dropped.
class LecteurCsv {
public:
    using Ligne = std::function<void(std::string_view taille, std::string_view poids)>;

    explicit LecteurCsv(Ligne ligne);

    // Every row of `fichier` up to its end. False when reading failed (errno says why); the rows
    // read before the failure have been handed on.
    bool lire(std::FILE *fichier);

private:
    void octet(char c);
    void finChamp();
    void finLigne();

    Ligne m_ligne;
    std::string m_champs[2];
    int m_champ = 0;
    char m_separateur = 0;
    bool m_entreGuillemets = false;
    bool m_guillemetVu = false; // a quote inside a quoted field: closing, or the first of two
    bool m_retourEnAttente = false;
    bool m_contenu = false;
    bool m_debutChamp = true; // nothing read yet of the current field: a quote opens it
    bool m_premiereLigne = true;
};
