#pragma once
// The batch: the rows of every input, each with its six results, as one CSV, and the exit
// status.

#include "Colonnes.h"
#include "LecteurCsv.h"
#include "LigneCalcul.h"
#include "SortieCsv.h"

#include <cstddef>
#include <string_view>

// Every input row comes out once, in order, its fields as read (padded with empty ones to the
// header's width), followed by the six results and the message. The output's header, separator,
// line end and byte-order mark are those of the first row read; each file's own header says
// where its columns are and is not repeated.
class Lot {
public:
    // The command's exit statuses: every row computed, a row at least in error, and a failure
    // (usage, an unreadable file, a column not found, the output refused, memory run out).
    static constexpr int kToutCalcule = 0;
    static constexpr int kLigneEnErreur = 1;
    static constexpr int kEchec = 2;

    Lot(bool point, ChoixColonne taille, ChoixColonne poids);

    // The two-number form: one row from the command line.
    void paire(std::string_view taille, std::string_view poids);

    // Every row of the file named `nom` ("-": the standard input). False when it cannot be read
    // or its columns cannot be found; the message, naming the file and the reason, is written.
    bool fichier(const char *nom);

    // The exit status, once the last row is written.
    int fin();

private:
    void ligne(const LigneLue &ligne);
    void entete(const LigneLue &premiere, bool estEntete);
    // The row's fields, then the results (empty without `textes`) and the message.
    void ecrire(const LigneLue &ligne, const TextesResultats *textes, std::string_view erreur);

    bool m_point;
    Colonnes m_colonnes;
    LecteurCsv m_lecteur;
    SortieCsv m_sortie;
    LigneCalcul m_calcul;
    std::size_t m_largeur = 0; // the header's fields before the results
    bool m_enteteEcrit = false;
    bool m_premiereDuFichier = true;
    bool m_enErreur = false;
};
