#include "batch/RowComputation.h"

#include "calc/ConvertError.h"
#include "calc/MeasurementRanges.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

struct Measure {
    const char *column;  // as the messages name it
    const char *missing; // the message of an empty field
    const char *zero;    // the message of a zero
    MeasurementRange range;
    const char *unit;
};

const Measure kTaille{"Taille", "Taille manquante.", "Taille nulle", kComputedTaille, "cm"};
const Measure kPoids{"Poids", "Poids manquant.", "Poids nul", kComputedPoids, "kg"};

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

// `text` without the blanks, tabs and no-break spaces (U+00A0, U+202F) around it.
std::string_view trimmed(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!text.empty() && digit(text.front()) && digit(text.back()))
        return text; // the common case, at once
    for (bool again = true; again;) {
        again = false;
        for (const std::string_view blank : {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF"}) {
            while (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                again = true;
            }
            while (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                again = true;
            }
        }
    }
    return text;
}

// A number as a field gives it: an optional sign, digits, and maybe a decimal comma or point
// followed by digits.
struct Number {
    bool valid = false;
    bool negative = false;
    bool fraction = false;  // a decimal separator and its digits
    bool zero = true;       // every digit 0
    std::int64_t whole = 0; // the whole part, at most a little above any limit
    bool fractionNonZero = false;
    std::string_view text; // the number as written
    std::size_t point = 0; // where its decimal separator is
    // With a point, for the core.
    std::string decimal() const
    {
        std::string d(text.substr(negative || text[0] == '+' ? 1 : 0));
        if (fraction)
            d[point - (d.size() < text.size() ? 1 : 0)] = '.';
        return d;
    }
};

Number readNumber(std::string_view text)
{
    Number n;
    n.text = text;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        n.negative = text[i++] == '-';
    const std::size_t digits = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n.whole = std::min<std::int64_t>(n.whole * 10 + (text[i] - '0'), std::int64_t(1) << 40);
        n.zero = n.zero && text[i] == '0';
    }
    if (i == digits)
        return n;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        n.point = i;
        const std::size_t start = ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            n.fractionNonZero = n.fractionNonZero || text[i] != '0';
        if (i == start)
            return n;
        n.fraction = true;
        n.zero = n.zero && !n.fractionNonZero;
    }
    n.valid = i == text.size();
    return n;
}

// False, with the message in `error`, when `raw` is not a number the row can be computed with.
bool check(const Measure &m, std::string_view raw, bool decimals, Number &n, std::string &error)
{
    const std::string_view text = trimmed(raw);
    if (text.empty()) {
        error = m.missing;
        return false;
    }
    n = readNumber(text);
    if (!n.valid) {
        error = std::string(m.column) + " : " + withFullStop(ConvertError(visible(raw)).what());
        return false;
    }
    if (n.fraction && !decimals) {
        error = std::string(m.column) + " : '" + std::string(text) +
                "' n'est pas un nombre entier : ajoutez l'option --decimales pour des valeurs "
                "décimales.";
        return false;
    }
    const bool below = n.negative && !n.zero;
    const bool above = n.whole > m.range.high || (n.whole == m.range.high && n.fractionNonZero);
    if (below || above || n.whole < m.range.low) {
        error = std::string(m.column) + " : " + std::string(text) + ' ' + m.unit +
                " n'est pas entre " + std::to_string(m.range.low) + " et " +
                std::to_string(m.range.high) + ' ' + m.unit + '.';
        return false;
    }
    return true;
}

} // namespace

bool RowComputation::isNumber(std::string_view text)
{
    const std::string_view t = trimmed(text);
    return !t.empty() && readNumber(t).valid;
}

namespace {

// A whole number of one to three digits, the most common field, read at once; -1 otherwise.
int shortNumber(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return -1;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

bool RowComputation::compute(std::string_view taille, std::string_view poids)
{
    m_error.clear();
    const int shortTaille = shortNumber(taille), shortPoids = shortNumber(poids);
    if (shortTaille > 0 && shortPoids > 0 &&
        m_pairs.find(shortTaille, shortPoids, m_results, m_joined))
        return true; // a pair of the range already computed
    Number h, w;
    if (!check(kTaille, taille, m_decimals, h, m_error) ||
        !check(kPoids, poids, m_decimals, w, m_error))
        return false;
    if (h.zero || w.zero) {
        m_error = h.zero && w.zero ? "Taille et poids nuls" : h.zero ? kTaille.zero : kPoids.zero;
        m_error += " : aucun calcul.";
        return false;
    }
    const bool whole = !h.fraction && !w.fraction;
    const auto t = std::int32_t(h.whole), p = std::int32_t(w.whole);
    if (whole && m_pairs.find(t, p, m_results, m_joined))
        return true;
    // The one place where a row's results are computed. Only the formulas' failures become the
    // row's message: running out of memory goes on up.
    try {
        if (whole) {
            BodyMeasurement m;
            computeResultTexts(m, std::to_string(t), std::to_string(p), m_decimalSeparator,
                               m_texts);
            m_pairs.insert(t, p, m_texts);
        } else {
            decimalResultTexts(h.decimal().c_str(), w.decimal().c_str(), m_decimalSeparator,
                               m_texts);
        }
    } catch (const std::runtime_error &e) {
        m_error = withFullStop(e.what());
        return false;
    }
    m_joinedText.clear();
    for (std::size_t k = 0; k < m_texts.size(); ++k) {
        m_results[k] = m_texts[k];
        m_joinedText += (k == 0 ? "" : std::string(1, m_separator)) + m_texts[k];
    }
    m_joined = m_joinedText;
    return true;
}
