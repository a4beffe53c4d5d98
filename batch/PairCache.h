#pragma once
// The result texts of the pairs a run has already computed. A cohort repeats pairs, and each
// costs several microseconds to compute (every step correctly rounded) and format, against a
// fraction of one to copy. Only whole-number heights 0..250 and weights 0..200 are kept (the
// window's range: at most 50,451 pairs, a few megabytes of text), so the memory stays bounded
// whatever the input; other pairs are computed each time. The texts depend on the decimal
// separator, which a run sets once before its first row.

#include "calc/ResultTexts.h"

#include <cstdint>
#include <string>
#include <vector>

class PairCache {
public:
    PairCache();

    // Copies the texts of the pair into `texts`; false, with `texts` untouched, when the
    // pair has not been kept.
    bool find(std::int32_t taille, std::int32_t poids, ResultTexts &texts) const;
    void insert(std::int32_t taille, std::int32_t poids, const ResultTexts &texts);

private:
    static int index(std::int32_t taille, std::int32_t poids);

    // For each pair of the range, 1 + where its texts start in m_texts; 0 when not kept.
    std::vector<std::uint32_t> m_start;
    // The six texts of each kept pair, each followed by a '\0' (no result text holds one).
    std::string m_texts;
};
