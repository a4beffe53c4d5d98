#include "LecteurCsv.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

std::array<bool, 256> speciaux(std::string_view octets)
{
    std::array<bool, 256> special{};
    for (const char c : octets)
        special[static_cast<unsigned char>(c)] = true;
    return special;
}

// The bytes that end a run of plain text inside quotes, and of a row too long.
const std::array<bool, 256> kSpecialGuillemets = speciaux("\"\r\n");
const std::array<bool, 256> kFinDeLigne = speciaux("\r\n");

} // namespace

LecteurCsv::LecteurCsv(Rappel rappel) : m_rappel(std::move(rappel)) {}

bool LecteurCsv::lire(std::FILE *fichier)
{
    m_texte.clear();
    m_fins.clear();
    m_brut.clear();
    m_aRelire.clear();
    m_posRelire = m_taille = 0;
    m_lignes = 0;
    m_debutLigne = 1;
    m_guillemetOuvert = 0;
    m_separateur = 0;
    m_special = speciaux("\"\r\n;,\t");
    m_crVu = m_entreGuillemets = m_guillemetVu = m_retourEnAttente = false;
    m_entamee = m_tropLongue = m_marqueOrdre = false;
    m_debutChamp = true;

    std::array<char, 1 << 16> tampon;
    bool debut = true;
    for (;;) {
        const std::size_t n = std::fread(tampon.data(), 1, tampon.size(), fichier);
        std::size_t i = 0;
        if (debut && n > 0) {
            // The byte-order mark comes whole in the first chunk unless the text is shorter.
            m_marqueOrdre = n >= 3 && std::memcmp(tampon.data(), "\xEF\xBB\xBF", 3) == 0;
            i = m_marqueOrdre ? 3 : 0;
            debut = false;
        }
        nourrir(tampon.data() + i, n - i);
        if (n < tampon.size()) {
            if (std::ferror(fichier))
                return false;
            break;
        }
    }
    while (m_entreGuillemets) {
        if (m_guillemetVu) {
            fermerGuillemets(); // the text's last byte was the closing quote
            break;
        }
        guillemetNonFerme(true);
        relire();
    }
    if (m_retourEnAttente) {
        m_retourEnAttente = false;
        finLigne("\r");
    } else if (m_entamee) {
        finLigne({});
    }
    return true;
}

void LecteurCsv::nourrir(const char *octets, std::size_t n)
{
    for (std::size_t i = 0; i < n;) {
        // Most bytes are neither separators, quotes nor line ends: a run of them goes into the
        // field or the quoted text, or past the rest of a row too long, at once.
        const std::array<bool, 256> *special = nullptr;
        std::string *destination = nullptr;
        if (m_retourEnAttente || m_guillemetVu) {
            // the next byte decides alone: an LF after the CR, a quote after the quote
        } else if (m_entreGuillemets) {
            special = &kSpecialGuillemets;
            destination = &m_brut;
        } else if (m_tropLongue) {
            special = &kFinDeLigne;
        } else {
            special = &m_special;
            destination = &m_texte;
        }
        std::size_t fin = i;
        if (special != nullptr) {
            const std::size_t max =
                destination == nullptr ? n : std::min(n, i + (kLimite - m_taille));
            while (fin < max && !(*special)[static_cast<unsigned char>(octets[fin])])
                ++fin;
        }
        if (destination == &m_texte && fin < n && m_separateur != 0 &&
            octets[fin] == m_separateur && m_taille + (fin - i) < kLimite) {
            // and the separator that ends the field, the most common of the others
            m_texte.append(octets + i, fin - i);
            m_taille += fin - i + 1;
            m_fins.push_back(std::uint32_t(m_texte.size()));
            m_debutChamp = true;
            m_crVu = false;
            m_entamee = true;
            i = fin + 1;
            continue;
        }
        if (fin > i) {
            if (destination != nullptr) {
                destination->append(octets + i, fin - i);
                m_taille += fin - i;
            }
            m_crVu = m_debutChamp = false;
            m_entamee = true;
            i = fin;
            continue;
        }
        octet(octets[i++]);
        if (m_posRelire < m_aRelire.size())
            relire();
    }
}

void LecteurCsv::octet(char c)
{
    if (c == '\r' || (c == '\n' && !m_crVu))
        ++m_lignes;
    m_crVu = c == '\r';
    traiter(c);
}

void LecteurCsv::traiter(char c)
{
    if (m_entreGuillemets) {
        dansGuillemets(c);
        return;
    }
    if (m_retourEnAttente) {
        m_retourEnAttente = false;
        if (c == '\n') {
            finLigne("\r\n");
            return;
        }
        finLigne("\r");
    }
    if (c == '\r') {
        m_retourEnAttente = true;
        return;
    }
    if (c == '\n') {
        finLigne("\n");
        return;
    }
    m_entamee = true;
    if (m_tropLongue)
        return; // skipped to the end of the line, quotes and all, without holding it
    if (++m_taille > LecteurCsv::kLimite) {
        m_tropLongue = true;
        m_texte.clear();
        m_fins.clear();
        return;
    }
    if (estSeparateur(c)) {
        if (m_separateur == 0)
            m_special = speciaux(std::string{'"', '\r', '\n', c});
        m_separateur = c;
        m_fins.push_back(std::uint32_t(m_texte.size()));
        m_debutChamp = true;
        return;
    }
    if (c == '"' && m_debutChamp) {
        m_entreGuillemets = true;
        m_guillemetVu = false;
        m_debutChamp = false;
        m_brut.clear();
        m_lignesGuillemet = m_lignes;
        m_tailleGuillemet = m_taille;
        return;
    }
    m_debutChamp = false;
    m_texte += c;
}

bool LecteurCsv::estSeparateur(char c) const
{
    return m_separateur != 0 ? c == m_separateur : (c == ';' || c == ',' || c == '\t');
}

void LecteurCsv::dansGuillemets(char c)
{
    if (m_guillemetVu && c != '"') {
        if (estSeparateur(c) || c == '\r' || c == '\n') {
            fermerGuillemets();
            traiter(c); // the byte after the closing quote belongs to the row outside quotes
            return;
        }
        // Text right after a closing quote: that quote opened a field further on, so the one
        // before was a plain character. Rows it swallowed across line ends make it an error.
        m_brut += c;
        guillemetNonFerme(m_lignes != m_lignesGuillemet);
        return;
    }
    m_guillemetVu = c == '"' && !m_guillemetVu;
    m_brut += c;
    if (++m_taille > kLimite)
        guillemetNonFerme(true);
}

void LecteurCsv::fermerGuillemets()
{
    // m_brut ends with the closing quote; inside, every quote is the first of a pair.
    std::string_view reste(m_brut.data(), m_brut.size() - 1);
    for (std::size_t q = reste.find('"'); q != std::string_view::npos; q = reste.find('"')) {
        m_texte.append(reste.substr(0, q + 1));
        reste.remove_prefix(q + 2);
    }
    m_texte.append(reste);
    m_brut.clear();
    m_entreGuillemets = m_guillemetVu = false;
}

void LecteurCsv::guillemetNonFerme(bool erreur)
{
    // What followed the quote is read again, before whatever was still to be read again.
    std::string suite = std::move(m_brut);
    m_brut.clear();
    suite.append(m_aRelire, m_posRelire);
    m_aRelire = std::move(suite);
    m_posRelire = 0;
    m_entreGuillemets = m_guillemetVu = false;
    if (erreur && m_guillemetOuvert == 0)
        m_guillemetOuvert = m_lignesGuillemet + 1;
    m_texte += '"';
    m_taille = m_tailleGuillemet;
    m_lignes = m_lignesGuillemet;
    m_crVu = false;
}

void LecteurCsv::relire()
{
    // Never from within octet(): a quote that fails again while this text is read only
    // replaces what is left of it.
    while (m_posRelire < m_aRelire.size())
        octet(m_aRelire[m_posRelire++]);
    if (!m_aRelire.empty()) {
        m_aRelire.clear();
        m_posRelire = 0;
    }
}

void LecteurCsv::finLigne(std::string_view fin)
{
    if (!m_tropLongue)
        m_fins.push_back(std::uint32_t(m_texte.size()));
    m_ligneLue.texte = m_texte;
    m_ligneLue.fins = m_fins;
    m_ligneLue.numero = m_debutLigne;
    m_ligneLue.guillemetOuvert = m_guillemetOuvert;
    m_ligneLue.tropLongue = m_tropLongue;
    m_ligneLue.finDeLigne = fin;
    m_rappel(m_ligneLue);
    m_texte.clear();
    m_fins.clear();
    m_taille = 0;
    m_debutLigne = m_lignes + 1;
    m_guillemetOuvert = 0;
    m_debutChamp = true;
    m_entamee = m_tropLongue = false;
}
