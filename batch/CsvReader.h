#pragma once
// Rows of a CSV text read in chunks, every field kept, with memory bounded by the longest row
// allowed rather than by the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One row as read. The views last until the next row is read.
struct LigneLue {
    std::string_view texte;              // the fields, unquoted, one after the other
    std::span<const std::uint32_t> fins; // where each field ends in `texte`

    // An empty line has one empty field; a row too long has none.
    std::size_t nombreChamps() const { return fins.size(); }
    // The field at `i` (from 0), empty past the last one.
    std::string_view champ(std::size_t i) const
    {
        if (i >= fins.size())
            return {};
        const std::uint32_t debut = i == 0 ? 0 : fins[i - 1];
        return texte.substr(debut, fins[i] - debut);
    }

    long numero = 0; // the line of the text where the row starts, from 1
    // The line of a quote that opened a field across line ends and never closed, taken as a
    // plain character so that the row ends with its own line; 0 when there was none.
    long guillemetOuvert = 0;
    bool tropLongue = false;     // longer than kLimite: none of its fields is kept
    std::string_view finDeLigne; // "\n", "\r\n", "\r", or empty for a last row without one
};

// The field separator is the first ";", "," or tab found outside quotes in the text. A field
// that starts with a quote may hold separators, doubled quotes and line breaks, which are kept
// byte for byte, and ends at a quote followed by a separator, a line end or the end of the text;
// any other byte, NUL included, is an ordinary character. CR, LF and CRLF each end a row. A
// quote that does not end its field so (still open at the end of the text, at kLimite bytes of
// its row, or followed by other text) is a plain character and the text after it is read
// again; when its field had run across line ends, its row is reported. A UTF-8 byte-order mark
// at the start is dropped and reported.
class LecteurCsv {
public:
    static constexpr std::size_t kLimite = std::size_t(1) << 20;

    using Rappel = std::function<void(const LigneLue &)>;

    explicit LecteurCsv(Rappel rappel);

    // Every row of `fichier` up to its end. False when reading failed (errno says why); the rows
    // read before the failure have been handed on.
    bool lire(std::FILE *fichier);

    bool marqueOrdre() const { return m_marqueOrdre; }
    char separateur() const { return m_separateur; } // 0 while none has been seen

private:
    void nourrir(const char *octets, std::size_t n);
    void octet(char c);
    void traiter(char c);
    void dansGuillemets(char c);
    void fermerGuillemets();
    // The quote that opened the current field taken as a plain character, and what followed it
    // read again; `erreur`: its row is reported as such.
    void guillemetNonFerme(bool erreur);
    bool estSeparateur(char c) const;
    void relire();
    void finLigne(std::string_view fin);

    Rappel m_rappel;
    LigneLue m_ligneLue;
    std::string m_texte;               // the current row's fields, one after the other
    std::vector<std::uint32_t> m_fins; // where each of its fields but the last ends in m_texte
    std::string m_brut;                // what followed the open quote, as written
    std::string m_aRelire;             // the text after a quote that did not close, read again
    std::size_t m_posRelire = 0;
    std::size_t m_taille = 0;          // bytes of the current row so far
    std::size_t m_tailleGuillemet = 0; // m_taille with the open quote
    long m_lignes = 0;                 // line ends seen
    long m_lignesGuillemet = 0;        // m_lignes when the quote opened
    long m_debutLigne = 1;
    long m_guillemetOuvert = 0;
    char m_separateur = 0;
    std::array<bool, 256> m_special{}; // the bytes that end a run of plain text outside quotes
    bool m_crVu = false;               // the last byte was a CR: an LF now ends no further line
    bool m_entreGuillemets = false;
    bool m_guillemetVu = false;     // a quote inside a quoted field: closing, or the first of two
    bool m_retourEnAttente = false; // a CR outside quotes: the row ends, with an LF or without
    bool m_debutChamp = true;       // nothing read yet of the current field: a quote opens it
    bool m_entamee = false;         // a row has begun since the last line end
    bool m_tropLongue = false;
    bool m_marqueOrdre = false;
};
