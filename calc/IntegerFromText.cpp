#include "EntierDeTexte.h"

#include <limits>

std::int32_t EntierDeTexte(std::string_view texte)
{
    std::size_t i = 0;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    if (i == texte.size())
        throw EConvertError(texte);
    // Accumulated as a magnitude that may reach 2^31, the size of the most negative int.
    const std::int64_t limite = negatif ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t grandeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9')
            throw EConvertError(texte);
        grandeur = grandeur * 10 + (c - '0');
        if (grandeur > limite)
            throw EConvertError(texte);
    }
    return std::int32_t(negatif ? -grandeur : grandeur);
}
