#include "batch/PairCache.h"

#include <cstring>

namespace {
constexpr std::int32_t kMaxHeight = 250;
constexpr std::int32_t kMaxWeight = 200;
} // namespace

PairCache::PairCache() : m_start((kMaxHeight + 1) * (kMaxWeight + 1), 0)
{
    // Room for the whole range at about 110 bytes a pair, so that the texts are never copied
    // to a larger block; only the pages written to take memory.
    m_texts.reserve(m_start.size() * 120);
}

int PairCache::index(std::int32_t taille, std::int32_t poids)
{
    if (taille < 0 || taille > kMaxHeight || poids < 0 || poids > kMaxWeight)
        return -1;
    return taille * (kMaxWeight + 1) + poids;
}

bool PairCache::find(std::int32_t taille, std::int32_t poids, ResultTexts &texts) const
{
    const int i = index(taille, poids);
    if (i < 0 || m_start[i] == 0)
        return false;
    const char *p = m_texts.data() + m_start[i] - 1;
    for (std::string &t : texts) {
        const std::size_t n = std::strlen(p);
        t.assign(p, n); // keeps the string's own buffer: no allocation once it is large enough
        p += n + 1;
    }
    return true;
}

void PairCache::insert(std::int32_t taille, std::int32_t poids, const ResultTexts &texts)
{
    const int i = index(taille, poids);
    if (i < 0 || m_start[i] != 0)
        return;
    m_start[i] = static_cast<std::uint32_t>(m_texts.size() + 1);
    for (const std::string &t : texts) {
        m_texts += t;
        m_texts += '\0';
    }
}
