#pragma once
// The result text: the general number format the program shows and prints every result in.

#include <string>

// The decimal separator of the user's locale, set once at start-up (a comma by default, as in
// the French settings the program is made for).
void setDecimalSeparator(std::string separator);

// `value`'s exact decimal value rounded half up to 15 significant digits, in plain decimal
// notation with trailing fraction zeros dropped. UTF-8.
std::string TexteResultat(double value);
