/*
 * Builds the whole message first, since the runtime_error base takes it at construction.
 */
#include "calc/ConvertError.h"

#include <string>

namespace {

std::string message(std::string_view text)
{
    std::string m;
    // The fixed part is 41 bytes in UTF-8, within 48.
    m.reserve(text.size() + 48);
    m += '\'';
    m.append(text);
    m.append("' n'est pas une valeur entière correcte");
    return m;
}

} // namespace

ConvertError::ConvertError(std::string_view text) : std::runtime_error(message(text)) {}
