/*
 * Decides from the first row of a file which fields hold the height and the weight, and whether
 * that row is a header. firstRow() runs find() for each of the two, by number, by requested name
 * or by known names, the names being compared in the form comparedName() gives. The answer stays
 * in m_taille and m_poids until the next call.
 */
#include "batch/Columns.h"

#include "batch/RowComputation.h"

#include <array>
#include <vector>

namespace {

constexpr std::size_t kNone = std::size_t(-1);

struct Kind {
    const char *what;   // in the messages
    const char *option; // the option that chooses it
    // Already in the form comparedName() gives, without which they would not match.
    std::array<std::string_view, 4> names;
    std::string_view unit;
};

const Kind kTaille{"la taille", "--taille", {"taille", "hauteur", "height", "stature"}, "cm"};
const Kind kPoids{"le poids", "--poids", {"poids", "poids corporel", "masse", "weight"}, "kg"};

bool knownName(std::string_view name, const Kind &kind)
{
    for (const std::string_view base : kind.names) {
        if (!name.starts_with(base))
            continue;
        // "Taille (cm)" arrives as "taille cm" and leaves " cm"; "Poids en kg" leaves " en kg".
        // Both come down to the bare unit.
        std::string_view rest = name.substr(base.size());
        if (rest.empty())
            return true;
        // On to the next name rather than giving up: "poids corporel" starts with "poids" but
        // matches only under its own entry.
        if (!rest.starts_with(' '))
            continue;
        rest.remove_prefix(1);
        if (rest.starts_with("en "))
            rest.remove_prefix(3);
        if (rest == kind.unit)
            return true;
    }
    return false;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The fields of the row as a message lists them, the first twenty at most.
std::string fieldsSeen(const ReadRow &row)
{
    std::string list;
    const std::size_t n = row.fieldCount();
    for (std::size_t i = 0; i < n && i < 20; ++i) {
        list += i == 0 ? "« " : ", « ";
        list += row.field(i);
        list += " »";
    }
    if (n > 20)
        list += ", …";
    return list;
}

// The column `choice` finds in the first row, or kNone.
std::size_t find(const ReadRow &row, const ColumnChoice &choice, const Kind &kind)
{
    const std::size_t n = row.fieldCount();
    if (choice.number > 0) {
        if (choice.number > n)
            throw ColumnNotFound("colonne " + std::to_string(choice.number) + " (" + kind.what +
                                 ") introuvable : la première ligne a " + std::to_string(n) +
                                 " champs : " + fieldsSeen(row));
        const std::string_view field = row.field(choice.number - 1);
        // A blank or a whole number is no title, so the row is data: with column 3 asked for,
        // "172" there gives kNone, "stature" gives index 2.
        return isBlank(field) || RowComputation::isInteger(field) ? kNone : choice.number - 1;
    }
    const std::string requested = Columns::comparedName(choice.name);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string name = Columns::comparedName(row.field(i));
        if (choice.name.empty() ? knownName(name, kind) : name == requested)
            found.push_back(i);
    }
    if (found.size() > 1) {
        std::string list;
        for (std::size_t k = 0; k < found.size() && k < 20; ++k)
            list += (k == 0 ? "" : ", ") + std::to_string(found[k] + 1) + " « " +
                    std::string(row.field(found[k])) + " »";
        throw ColumnNotFound(std::string("plusieurs colonnes pour ") + kind.what +
                             " dans la première ligne : " + list + " ; choisissez-en une avec " +
                             kind.option);
    }
    // A requested name has to be there; when none was requested, finding no known name only means
    // that the row is data.
    if (found.empty() && !choice.name.empty())
        throw ColumnNotFound("colonne « " + choice.name + " » (" + kind.what +
                             ") introuvable ; champs de la première ligne : " + fieldsSeen(row));
    return found.empty() ? kNone : found.front();
}

} // namespace

Columns::Columns(ColumnChoice taille, ColumnChoice poids)
    : m_heightChoice(std::move(taille)), m_weightChoice(std::move(poids))
{
}

bool Columns::firstRow(const ReadRow &row)
{
    // A row too long comes without fields, so find() would throw for a column asked for; it counts
    // as data instead.
    const std::size_t taille = row.tooLong ? kNone : find(row, m_heightChoice, kTaille);
    const std::size_t poids = row.tooLong ? kNone : find(row, m_weightChoice, kPoids);
    const bool header = taille != kNone && poids != kNone && row.openQuote == 0;
    // Both or neither: in "x;taille" the lone match is dropped and the columns are 0 and 1. With
    // the weight asked for as column 4, "170;a;b;65" gives 0 and 3.
    m_taille = header ? taille : m_heightChoice.number > 0 ? m_heightChoice.number - 1 : 0;
    m_poids = header ? poids : m_weightChoice.number > 0 ? m_weightChoice.number - 1 : 1;
    return header;
}

std::string Columns::comparedName(std::string_view name)
{
    // Latin-1 letters in UTF-8 (C3 80 to C3 BF), upper and lower case alike; '?' keeps the
    // character.
    static constexpr std::string_view kUnaccented = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??";
    std::string compare;
    bool blank = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == ' ' || c == '\t' || c == '_' || c == '(' || c == ')' || c == '[' || c == ']') {
            // Set only after a first character and spent only before a next one, so blanks at
            // either end leave nothing: " [Poids__KG] " becomes "poids kg".
            blank = !compare.empty();
            continue;
        }
        if (blank)
            compare += ' ';
        blank = false;
        const unsigned char next = i + 1 < name.size() ? name[i + 1] : 0;
        // The mask folds upper and lower case together: É is C3 89 and é is C3 A9, both index 9,
        // "e". On '?' the bytes are copied as they are.
        if (c == '\xC3' && next >= 0x80 && next <= 0xBF && kUnaccented[next & 0x1F] != '?') {
            compare += kUnaccented[next & 0x1F];
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        compare += c;
    }
    return compare;
}
