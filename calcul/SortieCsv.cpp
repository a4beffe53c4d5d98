/*
 * Gathers CSV rows in a memory buffer and writes them out once it holds 64 KiB, or sooner when
 * vider is called. champ appends a field and finLigne closes the row. vider writes only up to the
 * last closed row, so a half-built row stays in the buffer.
 */
#include "SortieCsv.h"

namespace {
constexpr std::size_t kTaille = 1 << 16;
}

SortieCsv::SortieCsv(std::FILE *flux) : m_flux(flux)
{
    conventions(';', "\n", false);
    // Reserved at once, so that the rows already computed still have their place when memory
    // runs out.
    m_tampon.reserve(kTaille + 1024);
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
        m_tampon += "\xEF\xBB\xBF"; // nothing is written yet
}

void SortieCsv::champ(std::string_view texte)
{
    if (!m_premierChamp)
        m_tampon += m_separateur;
    m_premierChamp = false;
    bool aProteger = false; // without a branch per byte
    for (const char c : texte)
        aProteger |= m_aProteger[static_cast<unsigned char>(c)];
    if (!aProteger) {
        m_tampon += texte;
        return;
    }
    // The text a"b is written as "a""b".
    m_tampon += '"';
    for (const char c : texte) {
        if (c == '"')
            m_tampon += '"';
        m_tampon += c;
    }
    m_tampon += '"';
}

void SortieCsv::finLigne()
{
    m_tampon += m_finDeLigne;
    m_premierChamp = true;
    m_lignesFinies = m_tampon.size();
    if (m_tampon.size() >= kTaille)
        vider();
}

bool SortieCsv::vider()
{
    // After a first failure no further write is tried, but finished rows are still erased below,
    // so the buffer does not keep growing.
    if (!m_erreur && m_lignesFinies > 0 &&
        std::fwrite(m_tampon.data(), 1, m_lignesFinies, m_flux) != m_lignesFinies)
        m_erreur = true;
    m_tampon.erase(0, m_lignesFinies);
    m_lignesFinies = 0;
    if (!m_erreur && std::fflush(m_flux) != 0)
        m_erreur = true;
    return !m_erreur;
}
