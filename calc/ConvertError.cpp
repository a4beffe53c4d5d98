#include "EConvertError.h"

#include <string>

namespace {

std::string message(std::string_view texte)
{
    std::string m;
    m.reserve(texte.size() + 48);
    m += '\'';
    m.append(texte);
    m.append("' n'est pas une valeur entière correcte");
    return m;
}

} // namespace

EConvertError::EConvertError(std::string_view texte) : std::runtime_error(message(texte)) {}
