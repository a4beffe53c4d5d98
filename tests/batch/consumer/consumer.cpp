/*
 * Runs the calc core on a height and a weight from the arguments, or on 170 and 65 unless both are
 * given, and prints two of its results.
 */
#include "calc/BodyMeasurement.h"
#include "calc/IntegerFromText.h"
#include "calc/TexteResultat.h"

#include <cstdio>

int main(int argc, char **argv)
{
    BodyMeasurement m;
    m.taille = integerFromText(argc > 2 ? argv[1] : "170");
    m.poids = integerFromText(argc > 2 ? argv[2] : "65");
    Calculer(m);
    std::printf("%s %s\n", TexteResultat(m.imc, ",").c_str(),
                TexteResultat(m.mosteller, ",").c_str());
}
