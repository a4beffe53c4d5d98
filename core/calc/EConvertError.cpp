/*
 * Builds the French message around the refused text, quoted as given.
 */
#include "EConvertError.h"

#include <string>

EConvertError::EConvertError(std::string_view texte)
    : std::runtime_error("'" + std::string(texte) + "' n'est pas une valeur entière correcte")
{
}
