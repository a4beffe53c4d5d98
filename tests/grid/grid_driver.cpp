// Every height 0..250 with every weight 0..200 through the computing core, one line each:
// "taille;poids;imc;boyd;dubois;gehan;haycock;mosteller", or "taille;poids;message" for a pair
// that fails. Built for each processor the digits are compared on; links the core alone.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"

#include <cstdio>
#include <exception>
#include <string>

int main()
{
    std::string row;
    for (int taille = 0; taille <= 250; ++taille)
        for (int poids = 0; poids <= 200; ++poids) {
            row = std::to_string(taille) + ';' + std::to_string(poids);
            BodyMeasurement m;
            m.taille = taille;
            m.poids = poids;
            try {
                Calculer(m);
                for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller})
                    row += ';' + TexteResultat(v, ",");
            } catch (const std::exception &e) {
                row += ';';
                row += e.what();
            }
            row += '\n';
            std::fputs(row.c_str(), stdout);
        }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
