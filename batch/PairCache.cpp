#include "batch/PairCache.h"

#include "calc/MeasurementRanges.h"

#include <algorithm>

namespace {
constexpr std::int32_t kHeights = kComputedTaille.high - kComputedTaille.low + 1;
constexpr std::int32_t kWeights = kComputedPoids.high - kComputedPoids.low + 1;
// A result text is at most 15 digits, a separator and four leading zeros: 20 bytes, and its
// field separator.
constexpr std::size_t kPerPair = 6 * 21;
} // namespace

PairCache::PairCache()
    : m_entries(std::size_t(kHeights * kWeights)),
      // Room for the whole range at once, so that the texts never move; only the pages
      // written to take memory.
      m_texts(new char[m_entries.size() * kPerPair]), m_capacity(m_entries.size() * kPerPair)
{
}

int PairCache::index(std::int32_t taille, std::int32_t poids)
{
    if (!kComputedTaille.contains(taille) || !kComputedPoids.contains(poids))
        return -1;
    return (taille - kComputedTaille.low) * kWeights + (poids - kComputedPoids.low);
}

void PairCache::insert(std::int32_t taille, std::int32_t poids, const ResultTexts &texts)
{
    const int i = index(taille, poids);
    std::size_t size = 0;
    for (const std::string &t : texts) {
        if (t.empty() || t.size() > 255)
            return;
        size += t.size() + 1;
    }
    if (i < 0 || m_entries[std::size_t(i)].length[0] != 0 || m_size + size > m_capacity)
        return;
    Entry &e = m_entries[std::size_t(i)];
    e.start = std::uint32_t(m_size);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::copy(texts[k].begin(), texts[k].end(), m_texts.get() + m_size);
        m_size += texts[k].size();
        m_texts[m_size++] = m_separator;
        e.length[k] = std::uint8_t(texts[k].size());
    }
}
