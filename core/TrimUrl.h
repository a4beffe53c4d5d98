#pragma once
// The address a link label hands to the desktop: what the form gives, with blanks and control
// characters (every code up to the blank) cut from both ends; inner ones stay.

#include <QString>

QString trimUrl(const QString &url);
