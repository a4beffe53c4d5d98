#include "batch/RowComputation.h"

#include "calc/IntegerFromText.h"

#include <cstdint>
#include <stdexcept>

namespace {

std::string visible(std::string_view text)
{
    std::string v;
    for (const char c : text) {
        if (c == '\0')
            v += "\\0";
        else
            v += c;
    }
    return v;
}

// False, with the message in `error`, when `text` is not a whole number from 0 to `maximum`;
// otherwise the number is in `value`.
bool check(const char *column, std::string_view text, std::int32_t maximum, const char *unit,
           std::int32_t &value, std::string &error)
{
    try {
        value = integerFromText(text);
    } catch (const ConvertError &) {
        error = std::string(column) + " : " + withFullStop(ConvertError(visible(text)).what());
        return false;
    }
    if (value >= 0 && value <= maximum)
        return true;
    error = std::string(column) + " : " + std::to_string(value) + ' ' + unit +
            " n'est pas entre 0 et " + std::to_string(maximum) + ' ' + unit + '.';
    return false;
}

} // namespace

bool RowComputation::isInteger(std::string_view text)
{
    try {
        integerFromText(text);
        return true;
    } catch (const ConvertError &) {
        return false;
    }
}

void RowComputation::compute(std::string_view taille, std::string_view poids)
{
    for (std::string &r : results)
        r.clear();
    error.clear();
    std::int32_t t = 0, p = 0;
    if (!check("Taille", taille, 250, "cm", t, error) ||
        !check("Poids", poids, 200, "kg", p, error))
        return;
    // Only a computed pair is kept, and a weight of 0 never computes: the rule on a weight
    // written "0" stays in computeResultTexts alone.
    if (m_pairs.find(t, p, results))
        return;
    // The one place where a row's results are computed. Only the formulas' failures become the
    // row's message: running out of memory goes on up.
    try {
        BodyMeasurement m;
        if (computeResultTexts(m, taille, poids, results))
            m_pairs.insert(t, p, results);
        else
            error = "Poids nul : aucun calcul.";
    } catch (const std::runtime_error &e) {
        error = withFullStop(e.what());
    }
}
