#pragma once
// One patient row computed as the main window's Compute command does it.

#include "batch/PairCache.h"
#include "calc/ResultTexts.h"

#include <string>
#include <string_view>

// The six result texts (body mass index, Boyd, DuBois, Gehan and George, Haycock, Mosteller)
// and, when the row cannot be computed, a message that says why and what to do.
class RowComputation {
public:
    // With `decimals`, heights and weights may have a decimal comma or point. The results are
    // written with `decimalSeparator`.
    explicit RowComputation(bool decimals = false, std::string decimalSeparator = ",")
        : m_decimals(decimals), m_decimalSeparator(std::move(decimalSeparator))
    {
    }

    // Both texts read, blanks and no-break spaces around them ignored, the height first, each
    // within the computed range (calc/MeasurementRanges.h), so that no product of the formulas
    // can wrap; a zero height or weight computes nothing. A NUL byte shows as \0 in the messages.
    // True when the row has its results.
    bool compute(std::string_view taille, std::string_view poids);

    // The field separator the joined results have; set before the first row.
    void setSeparator(char separator)
    {
        m_separator = separator;
        m_pairs.setSeparator(separator);
    }

    // Valid until the next compute.
    const ResultViews &results() const { return m_results; }
    // The six results joined by the separator.
    std::string_view joined() const { return m_joined; }
    std::string_view error() const { return m_error; }

    // Whether `text` reads as a height or a weight would (a number, decimal or not).
    static bool isNumber(std::string_view text);

private:
    bool m_decimals;
    std::string m_decimalSeparator;
    ResultViews m_results;
    std::string_view m_joined;
    std::string m_error;
    std::string m_joinedText; // the joined results of a pair not kept
    char m_separator = ';';
    ResultTexts m_texts; // the results of a pair not kept
    PairCache m_pairs;
};
