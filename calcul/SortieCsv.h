#pragma once
// CSV written to a stream through one buffer, in large writes.

#include <cstdio>
#include <string>
#include <string_view>

class SortieCsv {
public:
    SortieCsv(std::FILE *flux, char separateur);

    // One field; quoted when it holds the separator, a quote or a line break.
    void champ(std::string_view texte);
    void finLigne();
    // False when the stream refused a write (errno says why).
    bool vider();
    bool enErreur() const { return m_erreur; }

private:
    std::FILE *m_flux;
    char m_separateur;
    bool m_premierChamp = true;
    bool m_erreur = false;
    std::string m_tampon;
};
