#include "calc/ResultTexts.h"

#include "calc/IntegerFromText.h"
#include "calc/TexteResultat.h"

bool computeResultTexts(BodyMeasurement &m, std::string_view taille, std::string_view poids,
                        ResultTexts &texts)
{
    m.taille = integerFromText(taille);
    m.poids = integerFromText(poids);
    if (poids == "0")
        return false;
    Calculer(m);
    texts = {TexteResultat(m.imc),   TexteResultat(m.boyd),    TexteResultat(m.dubois),
             TexteResultat(m.gehan), TexteResultat(m.haycock), TexteResultat(m.mosteller)};
    return true;
}

void decimalResultTexts(const char *taille, const char *poids, ResultTexts &texts)
{
    BodyMeasurement m;
    computeFromDecimals(m, taille, poids);
    texts = {TexteResultat(m.imc),   TexteResultat(m.boyd),    TexteResultat(m.dubois),
             TexteResultat(m.gehan), TexteResultat(m.haycock), TexteResultat(m.mosteller)};
}

std::string withFullStop(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
