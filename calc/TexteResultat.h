#pragma once
// The result text: the general number format the program shows and prints every result in.

#include <string>
#include <string_view>

// `value`'s exact decimal value rounded half up to 15 significant digits, in plain decimal
// notation with trailing fraction zeros dropped, `separator` before the fraction (the window
// passes its locale's, the batch command its own). UTF-8. No state: safe on any thread.
std::string TexteResultat(double value, std::string_view separator);
