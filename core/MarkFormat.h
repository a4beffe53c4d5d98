#pragma once
// The text of a bar's mark: its value written with a format such as "#,##0.##" in a locale.

#include <QLocale>
#include <QString>

// '0' a digit always shown, '#' a digit shown when it is not a trailing zero of the fraction,
// ',' before the point groups the integer digits by three with the locale's separator, '.' the
// locale's decimal separator. A value that rounds to zero carries no sign.
QString formatMarkValue(double value, const QString &format, const QLocale &locale);
