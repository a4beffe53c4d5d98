#pragma once
// The Compute command's rule on the two texts a user gives, in one place for the main window
// and the batch command: both texts read as whole numbers into the record (which keeps them
// even when nothing is computed), a weight written exactly "0" computes nothing, otherwise
// Calculer and the six result texts. A failure is thrown where it arises, before any text is
// written, as the error display's message without its final full stop.

#include "calc/BodyMeasurement.h"

#include <array>
#include <string>
#include <string_view>

// Body mass index, Boyd, DuBois, Gehan and George, Haycock, Mosteller.
using ResultTexts = std::array<std::string, 6>;

// False, with `texts` untouched, for a weight written exactly "0".
bool computeResultTexts(BodyMeasurement &m, std::string_view taille, std::string_view poids,
                        std::string_view separator, ResultTexts &texts);

// The six texts for a height and a weight in decimal texts (computeFromDecimals).
void decimalResultTexts(const char *taille, const char *poids, std::string_view separator,
                        ResultTexts &texts);

// A record's six texts (TexteResultat with `separator`), in the order above.
ResultTexts resultTexts(const BodyMeasurement &m, std::string_view separator);

// A failure's message as the error display shows it: a full stop appended when the text is not
// empty and its last character sorts after '.' (so "... correcte" gets one and "...)" does
// not). On UTF-8, any character outside ASCII ends in a byte above '.', as it would compare.
std::string withFullStop(std::string message);
