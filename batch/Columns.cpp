/*
 * Finds which fields of a CSV row hold the height and the weight, from the user's choices or from
 * known column names. header() and data() fix the two positions, for a header line and for a first
 * line of data, and throw with a French message when they cannot; namesBoth() asks the same of a
 * line without throwing or storing anything. Names are matched in the form comparedName() gives,
 * and candidates() and find() do the search for one column at a time.
 */
#include "batch/Columns.h"

#include <array>
#include <optional>

namespace {

// Stands for "no column"; no field can have this index.
constexpr std::size_t kNone = std::size_t(-1);

// What sets one of the two columns apart, so that one search serves both.
struct Kind {
    const char *what;   // in the messages
    const char *option; // the option that chooses it
    std::array<std::string_view, 5> names;
    std::array<std::string_view, 3> units; // the right ones
    const char *unitName;
};

// The names and units are compared with the output of comparedName(), so they must be written in
// lower case, without accents.
const Kind kTaille{"la taille",
                   "--taille",
                   {"taille", "hauteur", "height", "stature", "ht"},
                   {"cm", "centimetres", "centimetre"},
                   "des centimètres (cm)"};
const Kind kPoids{"le poids",
                  "--poids",
                  {"poids", "masse", "weight", "wt", ""},
                  {"kg", "kilogrammes", "kilos"},
                  "des kilogrammes (kg)"};

// Units of length and mass that a column name may give.
constexpr std::array<std::string_view, 27> kUnits = {
    "cm",     "centimetres", "centimetre", "m",      "mm",    "dm", "metres", "metre",      "inch",
    "inches", "ft",          "feet",       "pouces", "pieds", "kg", "kilos",  "kilogramme", "g",
    "gr",     "kilogrammes", "grammes",    "gramme", "mg",    "lb", "lbs",    "livres",     "oz"};

// The words of a compared name.
std::vector<std::string_view> words(std::string_view name)
{
    std::vector<std::string_view> list;
    while (!name.empty()) {
        const std::size_t space = name.find(' ');
        list.push_back(name.substr(0, space));
        // After the last word there is no space and the rest becomes empty, which ends the loop.
        // Compared names hold single spaces, so no word is empty.
        name = space == std::string_view::npos ? std::string_view() : name.substr(space + 1);
    }
    return list;
}

// Whether the compared name `name` is `base` alone or followed by other words.
bool startsWithName(std::string_view name, std::string_view base)
{
    // The base must end at a word's end: "taille" matches "taille cm" but not "tailleur". An empty
    // base matches nothing, or it would match a blank field of the header.
    return !base.empty() && name.starts_with(base) &&
           (name.size() == base.size() || name[base.size()] == ' ');
}

// The unit the words after the name give, when it is not the kind's: empty when none or the
// right one.
std::string_view wrongUnit(std::string_view name, std::size_t baseWords, const Kind &kind)
{
    const std::vector<std::string_view> w = words(name);
    // The first unit met decides: "taille cm m" is accepted, "taille m cm" gives "m". Words that
    // are no unit are passed over.
    for (std::size_t i = baseWords; i < w.size(); ++i) {
        bool unit = false;
        for (const std::string_view u : kUnits)
            unit = unit || w[i] == u;
        if (!unit)
            continue;
        for (const std::string_view right : kind.units)
            if (w[i] == right)
                return {};
        return w[i];
    }
    return {};
}

struct Found {
    std::vector<std::size_t> columns;
    std::string unit; // the wrong unit of the one column found (a copy: the name it is read from
                      // is the loop's own)
};

// The fields that name the column of `kind`, by the requested name or the known ones.
Found candidates(const Fields &fields, const std::string &requested, const Kind &kind)
{
    Found found;
    // The requested name goes through the same comparison as the fields, so case, accents and
    // brackets in it do not matter.
    const std::string wanted = Columns::comparedName(requested);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = Columns::comparedName(fields[i]);
        std::size_t baseWords = 0;
        if (!requested.empty()) {
            // One word even when the requested name has several, so a unit inside it is checked
            // too: asking for "taille m" still reports "m".
            if (startsWithName(name, wanted))
                baseWords = 1;
        } else {
            for (const std::string_view base : kind.names)
                if (baseWords == 0 && startsWithName(name, base))
                    baseWords = 1;
        }
        if (baseWords == 0)
            continue;
        // Kept for the first match only: find() uses the unit only when a single column matched.
        if (found.columns.empty())
            found.unit = std::string(wrongUnit(name, baseWords, kind));
        found.columns.push_back(i);
    }
    return found;
}

std::size_t columnNumber(const Fields &fields, std::size_t number, const Kind &kind)
{
    // `number` counts from 1 and must not be 0, which would wrap around below; the callers test it
    // first.
    if (number > fields.size())
        throw ColumnNotFound("colonne " + std::to_string(number) + " (" + kind.what +
                             ") introuvable : la première ligne a " +
                             std::to_string(fields.size()) +
                             " champs : " + Columns::fieldsSeen(fields));
    return number - 1;
}

// The column of `kind` in the header `fields`, or kNone when it is not named; throws when it is
// named twice or with a wrong unit (`quiet`: kNone instead).
std::size_t find(const Fields &fields, const ColumnChoice &choice, const Kind &kind, bool quiet)
{
    // A number wins over names, and neither the field's name nor its unit is then checked.
    if (choice.number > 0) {
        if (quiet)
            return choice.number <= fields.size() ? choice.number - 1 : kNone;
        return columnNumber(fields, choice.number, kind);
    }
    const Found found = candidates(fields, choice.name, kind);
    // A doubtful column, named twice or with a wrong unit, counts as absent here.
    if (quiet)
        return found.columns.size() == 1 && found.unit.empty() ? found.columns.front() : kNone;
    if (found.columns.size() > 1) {
        std::string list;
        for (std::size_t k = 0; k < found.columns.size() && k < 20; ++k)
            list += (k == 0 ? "" : ", ") + std::to_string(found.columns[k] + 1) + " « " +
                    std::string(fields[found.columns[k]]) + " »";
        throw ColumnNotFound(std::string("plusieurs colonnes pour ") + kind.what +
                             " dans l'en-tête : " + list + " ; choisissez-en une avec " +
                             kind.option);
    }
    if (found.columns.size() == 1 && !found.unit.empty())
        throw ColumnNotFound("la colonne « " + std::string(fields[found.columns.front()]) +
                             " » donne " + kind.what + " en « " + std::string(found.unit) +
                             " » : il faut " + kind.unitName +
                             " ; convertissez la colonne avant le calcul");
    // Only a requested name throws when missing; for the known names kNone lets header() say in
    // one message which of the two columns are lacking.
    if (found.columns.empty() && !choice.name.empty())
        throw ColumnNotFound(
            "colonne « " + choice.name + " » (" + kind.what +
            ") introuvable ; champs de l'en-tête : " + Columns::fieldsSeen(fields));
    return found.columns.empty() ? kNone : found.columns.front();
}

} // namespace

Columns::Columns(ColumnChoice taille, ColumnChoice poids)
    : m_heightChoice(std::move(taille)), m_weightChoice(std::move(poids))
{
}

// Tells a header from data: one field that starts with a digit or a sign makes the whole line
// data, so "x;170;65" is no header. Blank fields do not count, and a line without a letter is not
// text.
bool Columns::isText(const Fields &fields)
{
    bool letter = false;
    for (const std::string_view f : fields) {
        const std::size_t start = f.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            continue;
        const char first = f[start];
        if ((first >= '0' && first <= '9') || first == '+' || first == '-')
            return false;
        // Bytes from 0xC3 up start accented and other non-ASCII letters in UTF-8; continuation
        // bytes, 0x80 to 0xBF, stay below.
        for (const char c : f)
            letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                     static_cast<unsigned char>(c) >= 0xC3;
    }
    return letter;
}

void Columns::header(const Fields &fields, const std::string &line)
{
    const std::size_t taille = find(fields, m_heightChoice, kTaille, false);
    const std::size_t poids = find(fields, m_weightChoice, kPoids, false);
    if (taille == kNone || poids == kNone) {
        std::string missing = taille == kNone && poids == kNone ? "ni la taille ni le poids"
                              : taille == kNone                 ? "pas la taille"
                                                                : "pas le poids";
        throw HeaderWithoutColumns(
            line + " est un en-tête qui ne nomme " + missing + " : " + fieldsSeen(fields) +
            " ; nommez les colonnes « Taille (cm) » et « Poids (kg) », ou choisissez-les avec "
            "--taille et --poids (numéro ou nom de colonne)");
    }
    // Possible when both choices lead to one field, such as the number 2 given for each.
    if (taille == poids)
        throw ColumnNotFound("la même colonne « " + std::string(fields[taille]) +
                             " » pour la taille et le poids");
    // Stored only after every check, so a refused header leaves the earlier positions as they
    // were.
    m_taille = taille;
    m_poids = poids;
}

bool Columns::namesBoth(const Fields &fields) const
{
    // Quiet searches, because the line may be a wrong split or an ordinary row, where a missing
    // column is expected.
    const std::size_t taille = find(fields, m_heightChoice, kTaille, true);
    const std::size_t poids = find(fields, m_weightChoice, kPoids, true);
    return taille != kNone && poids != kNone && taille != poids;
}

void Columns::data(const Fields &fields)
{
    // A column requested by name cannot be found in a line of data.
    for (const ColumnChoice *c : {&m_heightChoice, &m_weightChoice})
        if (!c->name.empty())
            throw ColumnNotFound(
                "colonne « " + c->name + " » (" + (c == &m_heightChoice ? kTaille : kPoids).what +
                ") introuvable : la première ligne n'est pas un en-tête : " + fieldsSeen(fields));
    // Without a number the first two fields are taken, and their presence is not checked: a row of
    // one field passes, and the caller has to allow for the missing one.
    m_taille = m_heightChoice.number > 0 ? columnNumber(fields, m_heightChoice.number, kTaille) : 0;
    m_poids = m_weightChoice.number > 0 ? columnNumber(fields, m_weightChoice.number, kPoids) : 1;
}

std::string Columns::fieldsSeen(const Fields &fields)
{
    std::string list;
    const std::size_t n = fields.size();
    // At most 20 fields are shown, then an ellipsis, to keep the message short for wide files.
    for (std::size_t i = 0; i < n && i < 20; ++i) {
        list += i == 0 ? "« " : ", « ";
        list += fields[i];
        list += " »";
    }
    if (n > 20)
        list += ", …";
    return list;
}

// Gives names that differ only in case, accents, brackets or spacing the same form: "Taille (cm)"
// and "TAILLE_CM" both become "taille cm".
std::string Columns::comparedName(std::string_view name)
{
    // Latin-1 letters in UTF-8 (C3 80 to C3 BF), upper and lower case alike; '?' keeps the
    // character.
    static constexpr std::string_view kUnaccented = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??";
    std::string compare;
    bool blank = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '(' || c == ')' || c == '[' ||
            c == ']') {
            // The space is only noted here and added before the next character, so runs become one
            // space and none is left at either end.
            blank = !compare.empty();
            continue;
        }
        if (blank)
            compare += ' ';
        blank = false;
        const unsigned char next = i + 1 < name.size() ? name[i + 1] : 0;
        // The low five bits pick the letter, as upper and lower case lie 0x20 apart: É is C3 89
        // and é is C3 A9, both index 9, "e". With '?' both bytes are copied unchanged.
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
