#pragma once
// The address a link label hands to the desktop: what the form gives, with blanks and control
// characters (every code up to the blank) cut from both ends; inner ones stay.

#include <QString>

QString trimUrl(const QString &url);

// Whether an address opens a mail message, and the address as a user writes it, without its
// "mailto:"; any other address as it is.
bool isMailAddress(const QString &address);
QString withoutMailto(const QString &address);
