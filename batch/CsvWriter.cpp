#include "SortieCsv.h"

#include <algorithm>

namespace {
constexpr std::size_t kTaille = 1 << 16;
}

SortieCsv::SortieCsv(std::FILE *flux) : m_flux(flux)
{
    conventions(';', "\n", false);
    // Allocated at once, so that the rows already computed still have their place when memory
    // runs out.
    m_tampon.resize(kTaille + 1024);
}

SortieCsv::~SortieCsv() { vider(); }

void SortieCsv::conventions(char separateur, std::string_view finDeLigne, bool marqueOrdre)
{
    m_separateur = separateur;
    m_finDeLigne = finDeLigne;
    m_aProteger = {};
    for (const char c : {separateur, '"', '\n', '\r'})
        m_aProteger[static_cast<unsigned char>(c)] = true;
    if (marqueOrdre)
        ecrire("\xEF\xBB\xBF"); // nothing is written yet
}

void SortieCsv::agrandir(std::size_t taille)
{
    m_tampon.resize(std::max(2 * m_tampon.size(), taille));
}

void SortieCsv::ecrire(std::string_view texte)
{
    std::copy(texte.begin(), texte.end(), place(texte.size()));
    m_fin += texte.size();
}

void SortieCsv::champ(std::string_view texte)
{
    char *p = place(2 * texte.size() + 3); // room for the field in quotes, its quotes doubled
    if (!m_premierChamp)
        *p++ = m_separateur;
    m_premierChamp = false;
    bool aProteger = false; // without a branch per byte
    for (const char c : texte)
        aProteger |= m_aProteger[static_cast<unsigned char>(c)];
    if (!aProteger) {
        p = std::copy(texte.begin(), texte.end(), p); // an empty view may have no data at all
    } else {
        *p++ = '"';
        for (const char c : texte) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    m_fin = std::size_t(p - m_tampon.data());
}

void SortieCsv::finLigne()
{
    ecrire(m_finDeLigne);
    m_premierChamp = true;
    m_lignesFinies = m_fin;
    if (m_fin >= kTaille)
        vider();
}

bool SortieCsv::vider()
{
    if (!m_erreur && m_lignesFinies > 0 &&
        std::fwrite(m_tampon.data(), 1, m_lignesFinies, m_flux) != m_lignesFinies)
        m_erreur = true;
    std::copy(m_tampon.begin() + std::ptrdiff_t(m_lignesFinies),
              m_tampon.begin() + std::ptrdiff_t(m_fin), m_tampon.begin());
    m_fin -= m_lignesFinies;
    m_lignesFinies = 0;
    if (!m_erreur && std::fflush(m_flux) != 0)
        m_erreur = true;
    return !m_erreur;
}
