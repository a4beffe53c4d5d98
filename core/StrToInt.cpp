#include "StrToInt.h"

#include <cstdint>
#include <limits>

EConvertError::EConvertError(const QString &text)
    : std::runtime_error(
          QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text).toStdString())
{
}

int StrToInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size())
        throw EConvertError(text);
    // Accumulated as a magnitude that may reach 2^31, the size of the most negative int.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<int>::min())
                                        : std::int64_t(std::numeric_limits<int>::max());
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw EConvertError(text);
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            throw EConvertError(text);
    }
    return int(negative ? -magnitude : magnitude);
}
