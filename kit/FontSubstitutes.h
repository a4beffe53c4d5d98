#pragma once
// The faces the form descriptions name, mapped to what this system has (the colour and font
// values of the forms themselves are in FormValues.h).

#include "core/FormValues.h"

// Called once at start-up.
void registerFontSubstitutes();
