/*
 * Counts the placeholders on each side of the format's point, prints the absolute value with the
 * most decimals allowed, then trims, pads and groups that digit string. Locale separators and the
 * sign go in last, so the earlier steps deal with plain digits only.
 */
#include "core/MarkFormat.h"

#include <algorithm>
#include <cmath>

QString formatMarkValue(double value, const QString &format, const QLocale &locale)
{
    // Infinities and NaN have no digits to trim or group, so the format is not applied to them.
    if (!std::isfinite(value))
        return QString::number(value);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? format : format.left(point);
    const QString fracPart = point < 0 ? QString() : format.mid(point + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));

    // Qt's 'f' conversion rounds the double's exact binary value, so 1.005 stays 1 at two
    // decimals as it does everywhere else a double is printed.
    const QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString integer = digits;
    QString fraction;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        integer = digits.left(dot);
        fraction = digits.mid(dot + 1);
    }
    // Only decimals beyond the '0' places may go: 2.50 under "0.##" becomes "2.5", under "0.00" it
    // stays.
    while (fraction.size() > minFrac && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Under "#.##" 0.5 is written ".5", but a plain zero keeps its "0" so the text is never empty.
    if (integer == QLatin1String("0") && minInt == 0 && !fraction.isEmpty())
        integer.clear();
    while (integer.size() < minInt)
        integer.prepend(QLatin1Char('0'));
    if (grouping) {
        // Working from the right keeps the positions still to come valid: 1234567 gets separators
        // at 4, then at 1.
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, locale.groupSeparator());
    }
    QString text = integer;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    const bool allZero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('.');
    });
    // -0.001 at two decimals has the digits "0.00" and so gets no sign.
    if (value < 0 && !allZero)
        text.prepend(locale.negativeSign());
    return text;
}
