#include "EntierDeTexte.h"
#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <cstdio>

int main(int argc, char **argv)
{
    MesureCorporelle m;
    m.taille = EntierDeTexte(argc > 2 ? argv[1] : "170");
    m.poids = EntierDeTexte(argc > 2 ? argv[2] : "65");
    Calculer(m);
    std::printf("%s %s\n", TexteResultat(m.imc).c_str(), TexteResultat(m.mosteller).c_str());
}
