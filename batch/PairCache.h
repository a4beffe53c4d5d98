#pragma once
// The result texts of the pairs a run has already computed. A cohort repeats pairs, and each
// costs several microseconds to compute (every step correctly rounded) and format, against a
// fraction of one to copy. Only whole-number pairs of the computed range are kept (at most
// 50,451 pairs, a few megabytes of text), so the memory stays bounded whatever the input;
// other pairs are computed each time. The texts depend on the decimal separator, which a run
// sets once before its first row.

#include "calc/ResultTexts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using ResultViews = std::array<std::string_view, std::tuple_size_v<ResultTexts>>;

class PairCache {
public:
    PairCache();

    // The field separator the texts are joined with, before the first insert.
    void setSeparator(char separator) { m_separator = separator; }

    // The texts of the pair, and all six joined by the separator, valid as long as the cache;
    // false when it has not been kept.
    bool find(std::int32_t taille, std::int32_t poids, ResultViews &texts,
              std::string_view &joined) const
    {
        const int i = index(taille, poids);
        if (i < 0 || m_entries[std::size_t(i)].length[0] == 0)
            return false;
        const Entry &e = m_entries[std::size_t(i)];
        const char *start = m_texts.get() + e.start;
        const char *p = start;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            texts[k] = std::string_view(p, e.length[k]);
            p += e.length[k] + 1;
        }
        joined = std::string_view(start, std::size_t(p - start - 1));
        return true;
    }
    void insert(std::int32_t taille, std::int32_t poids, const ResultTexts &texts);

private:
    static int index(std::int32_t taille, std::int32_t poids);

    struct Entry {
        std::uint32_t start = 0;
        std::array<std::uint8_t, std::tuple_size_v<ResultTexts>> length{}; // 0: not kept
    };
    std::vector<Entry> m_entries; // one for each pair of the range
    // The texts of the kept pairs, each pair's six joined by the separator.
    std::unique_ptr<char[]> m_texts;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    char m_separator = ';';
};
