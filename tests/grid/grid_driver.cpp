// Every height 0..250 with every weight 0..200 through the computing core, one line each:
// "taille;poids;imc;boyd;dubois;gehan;haycock;mosteller", or "taille;poids;message" for a pair
// that fails. Built for each processor the digits are compared on; links the core alone.

#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <cstdio>
#include <exception>
#include <string>

int main()
{
    DefinirSeparateurDecimal(",");
    std::string ligne;
    for (int taille = 0; taille <= 250; ++taille)
        for (int poids = 0; poids <= 200; ++poids) {
            ligne = std::to_string(taille) + ';' + std::to_string(poids);
            MesureCorporelle m;
            m.taille = taille;
            m.poids = poids;
            try {
                Calculer(m);
                for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller})
                    ligne += ';' + TexteResultat(v);
            } catch (const std::exception &e) {
                ligne += ';';
                ligne += e.what();
            }
            ligne += '\n';
            std::fputs(ligne.c_str(), stdout);
        }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
