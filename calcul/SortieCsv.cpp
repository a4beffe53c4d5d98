#include "SortieCsv.h"

namespace {
constexpr std::size_t kTaille = 1 << 16;
}

SortieCsv::SortieCsv(std::FILE *flux, char separateur) : m_flux(flux), m_separateur(separateur)
{
    m_tampon.reserve(kTaille + 1024);
}

void SortieCsv::champ(std::string_view texte)
{
    if (!m_premierChamp)
        m_tampon += m_separateur;
    m_premierChamp = false;
    bool aProteger = false;
    for (const char c : texte)
        aProteger = aProteger || c == m_separateur || c == '"' || c == '\n' || c == '\r';
    if (!aProteger) {
        m_tampon += texte;
        return;
    }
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
    m_tampon += '\n';
    m_premierChamp = true;
    if (m_tampon.size() >= kTaille)
        vider();
}

bool SortieCsv::vider()
{
    if (!m_erreur && !m_tampon.empty() &&
        std::fwrite(m_tampon.data(), 1, m_tampon.size(), m_flux) != m_tampon.size())
        m_erreur = true;
    m_tampon.clear();
    if (!m_erreur && std::fflush(m_flux) != 0)
        m_erreur = true;
    return !m_erreur;
}
