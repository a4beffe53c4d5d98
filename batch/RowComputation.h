#pragma once
// One patient row computed as the main window's Compute command does it.

#include "batch/PairCache.h"
#include "calc/ResultTexts.h"

#include <string>
#include <string_view>

// The six result texts (body mass index, Boyd, DuBois, Gehan and George, Haycock, Mosteller)
// and, when the row cannot be computed, the message the window's error display would show, or
// one naming the column and its limits.
struct RowComputation {
    ResultTexts results;
    std::string error;

    // Both texts read as whole numbers, the height first, each within what the window's field
    // can hold (0 to 250 cm, 0 to 200 kg), so that no product of the formulas can wrap; then
    // computed, a weight written exactly "0" excepted. The texts are in the decimal separator
    // setDecimalSeparator set. A NUL byte shows as \0 in the messages.
    void compute(std::string_view taille, std::string_view poids);

    // Whether `text` reads as a whole number, as the height and the weight are read.
    static bool isInteger(std::string_view text);

private:
    PairCache m_pairs;
};
