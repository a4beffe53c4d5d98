#pragma once
// Where the height and the weight are in the rows of one file, and whether its first row is a
// header.

#include "batch/CsvReader.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A column asked for on the command line: its number from 1, or a header name; neither means
// the names Columns knows.
struct ColumnChoice {
    std::size_t number = 0;
    std::string name;
};

// The first row names a column the options ask for, or names a column twice. The message is
// French, without the command's name.
class ColumnNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A header names the height by one of "taille", "hauteur", "height", "stature" and the weight
// by one of "poids", "poids corporel", "masse", "weight", compared without regard to case,
// accents or surrounding blanks, and with an optional unit after the name: "Taille (cm)",
// "taille_cm", "Poids en kg", "POIDS [kg]".
class Columns {
public:
    Columns(ColumnChoice taille, ColumnChoice poids);

    // Decides from the first row of a file. It is a header when both columns are found in it:
    // by the names above or those asked for, and, for a column asked for by number, when the
    // field there is neither blank nor a whole number. Otherwise it is data, the columns being
    // those asked for by number or the first two. Throws ColumnNotFound when a column asked
    // for by name is not in the row, or when several fields name the same column.
    bool firstRow(const ReadRow &row);

    // From 0, for the rows of the file firstRow last decided.
    std::size_t taille() const { return m_taille; }
    std::size_t poids() const { return m_poids; }

    // A header name as it is compared: blanks trimmed and collapsed, letters in lower case
    // without accents, "_", "(", ")", "[" and "]" as blanks.
    static std::string comparedName(std::string_view name);

private:
    ColumnChoice m_heightChoice;
    ColumnChoice m_weightChoice;
    std::size_t m_taille = 0;
    std::size_t m_poids = 1;
};
