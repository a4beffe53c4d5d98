#pragma once
// Whether the first line of a file is a header, and where the height and the weight are in its
// rows.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A column asked for on the command line: its number from 1, or a header name; neither means
// the names Columns knows.
struct ColumnChoice {
    std::size_t number = 0;
    std::string name;
};

// The first line does not say where the columns are, or says it in a way that cannot be
// trusted (a column named twice, a unit other than cm or kg). The message is French, without
// the command's name.
class ColumnNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A first line of text that names neither the height nor the weight, or only one of them.
class HeaderWithoutColumns : public ColumnNotFound {
public:
    using ColumnNotFound::ColumnNotFound;
};

using Fields = std::vector<std::string_view>;

// A header names the height by "taille", "hauteur", "height", "stature" or "ht" and the weight
// by "poids", "masse", "weight" or "wt", compared without regard to case, accents or blanks;
// the name may be followed by a unit (cm for the height, kg for the weight) and by any
// qualifier: "Taille (cm)", "taille_cm", "Poids en kg", "Taille debout (cm)", "Poids à
// l'admission (kg)". A name given with --taille or --poids matches by the same rule.
class Columns {
public:
    Columns(ColumnChoice taille, ColumnChoice poids);

    // A line of text: no field starts with a digit or a sign and one at least holds a letter.
    // Only such a first line can be a header; any other is data.
    static bool isText(const Fields &fields);

    // Where the columns are in the header `fields`. Throws ColumnNotFound when it does not name
    // both (the message lists its fields and says how to name them), names one twice, or gives
    // a unit other than cm or kg; `line` names the line in the message ("la première ligne").
    void header(const Fields &fields, const std::string &line);
    // Whether `fields` would do as a header, without a message.
    bool namesBoth(const Fields &fields) const;
    // The columns of rows without a header: those asked for by number, or the first two.
    // Throws ColumnNotFound when a column is asked for by name or lies past `fields`.
    void data(const Fields &fields);

    // From 0, for the rows of the file last decided.
    std::size_t taille() const { return m_taille; }
    std::size_t poids() const { return m_poids; }

    // A header name as it is compared: blanks trimmed and collapsed, letters in lower case
    // without accents, "_", "-", "(", ")", "[" and "]" as blanks.
    static std::string comparedName(std::string_view name);

    // The fields as a message lists them, the first twenty at most.
    static std::string fieldsSeen(const Fields &fields);

private:
    ColumnChoice m_heightChoice;
    ColumnChoice m_weightChoice;
    std::size_t m_taille = 0;
    std::size_t m_poids = 1;
};
