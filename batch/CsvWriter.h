#pragma once
// CSV written to a stream through one buffer, in large writes, whole rows only.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

class SortieCsv {
public:
    explicit SortieCsv(std::FILE *flux);
    // Writes the rows ended so far, however it goes: at the end, or as memory ran out.
    ~SortieCsv();
    SortieCsv(const SortieCsv &) = delete;
    SortieCsv &operator=(const SortieCsv &) = delete;

    // Before the first field: the separator, the line end and whether a byte-order mark starts
    // the text (";", LF and none until then).
    void conventions(char separateur, std::string_view finDeLigne, bool marqueOrdre);

    // One field; quoted when it holds the separator, a quote or a line break.
    void champ(std::string_view texte);
    void finLigne();
    // Writes the rows ended so far, never part of one. False when the stream refused a write
    // (errno says why).
    bool vider();

private:
    // Where `n` more bytes go, after m_fin.
    char *place(std::size_t n)
    {
        if (m_tampon.size() - m_fin < n)
            agrandir(m_fin + n);
        return m_tampon.data() + m_fin;
    }
    void agrandir(std::size_t taille);
    void ecrire(std::string_view texte);

    std::FILE *m_flux;
    char m_separateur;
    std::string m_finDeLigne;
    std::array<bool, 256> m_aProteger{}; // the bytes that make a field quoted
    bool m_premierChamp = true;
    bool m_erreur = false;
    std::string m_tampon; // written up to m_fin, the rest room to come
    std::size_t m_fin = 0;
    std::size_t m_lignesFinies = 0; // the bytes of m_tampon that end with a whole row
};
