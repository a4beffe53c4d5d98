#pragma once
// The result text as the window writes it: the running locale's decimal separator.

#include "calc/TexteResultat.h"

#include <QLocale>
#include <QString>

inline QString resultText(double value)
{
    return QString::fromStdString(
        TexteResultat(value, QLocale::system().decimalPoint().toStdString()));
}
