/*
 * Splits a CSV stream into rows with a state machine fed one byte at a time, and passes the first
 * two fields of each kept row to a callback. lire resets the state and feeds each chunk to octet,
 * which ends fields through finChamp and rows through finLigne. The state lives in members, so a
 * quoted field, a doubled quote or a CR LF pair may straddle two chunks.
 */
#include "LecteurCsv.h"

#include <array>
#include <cstring>

LecteurCsv::LecteurCsv(Ligne ligne) : m_ligne(std::move(ligne)) {}

bool LecteurCsv::lire(std::FILE *fichier)
{
    m_champ = 0;
    m_champs[0].clear();
    m_champs[1].clear();
    m_separateur = 0;
    m_entreGuillemets = m_guillemetVu = m_retourEnAttente = m_contenu = false;
    m_debutChamp = true;
    m_premiereLigne = true;

    std::array<char, 1 << 16> tampon;
    bool debut = true;
    for (;;) {
        const std::size_t n = std::fread(tampon.data(), 1, tampon.size(), fichier);
        std::size_t i = 0;
        if (debut && n > 0) {
            // The byte-order mark comes whole in the first chunk unless the file is shorter.
            if (n >= 3 && std::memcmp(tampon.data(), "\xEF\xBB\xBF", 3) == 0)
                i = 3;
            debut = false;
        }
        for (; i < n; ++i)
            octet(tampon[i]);
        if (n < tampon.size()) {
            if (std::ferror(fichier))
                return false;
            break;
        }
    }
    // A CR still waiting at the end is dropped; finLigne then hands on a last row that has no line
    // break.
    m_retourEnAttente = false;
    m_entreGuillemets = false; // an unclosed quote ends with the text
    finLigne();
    return true;
}

void LecteurCsv::octet(char c)
{
    if (m_entreGuillemets) {
        if (m_guillemetVu) {
            m_guillemetVu = false;
            if (c == '"') {
                if (m_champ < 2)
                    m_champs[m_champ] += '"';
                return;
            }
            m_entreGuillemets = false; // the quote closed the field; c is outside
        } else {
            if (c == '"')
                m_guillemetVu = true;
            else if (m_champ < 2)
                m_champs[m_champ] += c;
            return;
        }
    }
    // A CR is part of a line break only when LF follows. Otherwise it joins the field as data, and
    // c is then handled as usual.
    if (m_retourEnAttente) {
        m_retourEnAttente = false;
        if (c == '\n') {
            finLigne();
            return;
        }
        m_contenu = true;
        m_debutChamp = false;
        if (m_champ < 2)
            m_champs[m_champ] += '\r';
    }
    if (c == '\r') {
        m_retourEnAttente = true;
        return;
    }
    if (c == '\n') {
        finLigne();
        return;
    }
    if (m_separateur == 0 && (c == ';' || c == ',' || c == '\t'))
        m_separateur = c;
    if (c == m_separateur) {
        m_contenu = true;
        finChamp();
        return;
    }
    if (c != ' ')
        m_contenu = true;
    // A quote opens a quoted field only as its very first character; after a space it is plain
    // data.
    if (c == '"' && m_debutChamp) {
        m_entreGuillemets = true;
        m_debutChamp = false;
        return;
    }
    m_debutChamp = false;
    if (m_champ < 2)
        m_champs[m_champ] += c;
}

void LecteurCsv::finChamp()
{
    // m_champ stops at 2, where later fields are read but not stored.
    m_debutChamp = true;
    if (m_champ < 2)
        ++m_champ;
}

void LecteurCsv::finLigne()
{
    if (m_contenu) {
        const std::string &premier = m_champs[0];
        // Skipped lines leave m_premiereLigne set, so a header may follow blank lines. An empty
        // first field does not make a header.
        const bool entete = m_premiereLigne && !premier.empty() &&
                            !(premier[0] >= '0' && premier[0] <= '9') && premier[0] != '+' &&
                            premier[0] != '-';
        m_premiereLigne = false;
        if (!entete)
            m_ligne(m_champs[0], m_champs[1]);
    }
    m_champs[0].clear();
    m_champs[1].clear();
    m_champ = 0;
    m_contenu = false;
    m_debutChamp = true;
}
