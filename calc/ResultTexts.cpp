/*
 * Takes height and weight as text through a whole-number or a decimal computation into a record,
 * and both paths end in the same formatting step.
 */
#include "calc/ResultTexts.h"

#include "calc/IntegerFromText.h"
#include "calc/TexteResultat.h"

ResultTexts resultTexts(const BodyMeasurement &m, std::string_view separator)
{
    // Positions carry the meaning: imc goes first, though the record declares it last.
    return {TexteResultat(m.imc, separator),     TexteResultat(m.boyd, separator),
            TexteResultat(m.dubois, separator),  TexteResultat(m.gehan, separator),
            TexteResultat(m.haycock, separator), TexteResultat(m.mosteller, separator)};
}

bool computeResultTexts(BodyMeasurement &m, std::string_view taille, std::string_view poids,
                        std::string_view separator, ResultTexts &texts)
{
    m.taille = integerFromText(taille);
    m.poids = integerFromText(poids);
    // Compares text, not value: "00" passes on, and with height 170 Calculer throws
    // ZeroDivideError.
    if (poids == "0")
        return false;
    Calculer(m);
    texts = resultTexts(m, separator);
    return true;
}

void decimalResultTexts(const char *taille, const char *poids, std::string_view separator,
                        ResultTexts &texts)
{
    BodyMeasurement m;
    computeFromDecimals(m, taille, poids);
    texts = resultTexts(m, separator);
}

std::string withFullStop(std::string message)
{
    // Where char is signed, uncast UTF-8 bytes would be negative and sort below '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
