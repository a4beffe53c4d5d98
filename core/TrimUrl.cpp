/*
 * Trims an address by moving two indexes inward, and detects or strips a mail prefix in any letter
 * case.
 */
#include "core/TrimUrl.h"

QString trimUrl(const QString &url)
{
    qsizetype first = 0;
    qsizetype last = url.size();
    while (first < last && url.at(first).unicode() <= ' ')
        ++first;
    // When nothing but blanks was given, first already equals last, so no character is read and
    // the result is empty.
    while (last > first && url.at(last - 1).unicode() <= ' ')
        --last;
    return url.mid(first, last - first);
}

namespace {
const QLatin1String kMailto("mailto:");
}

bool isMailAddress(const QString &address)
{
    return address.startsWith(kMailto, Qt::CaseInsensitive);
}

QString withoutMailto(const QString &address)
{
    return isMailAddress(address) ? address.mid(kMailto.size()) : address;
}
