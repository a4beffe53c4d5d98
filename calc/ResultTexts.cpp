#include "CalculTextes.h"

#include "EntierDeTexte.h"
#include "TexteResultat.h"

bool CalculerTextes(MesureCorporelle &m, std::string_view taille, std::string_view poids,
                    TextesResultats &textes)
{
    m.taille = EntierDeTexte(taille);
    m.poids = EntierDeTexte(poids);
    if (poids == "0")
        return false;
    Calculer(m);
    textes = {TexteResultat(m.imc),   TexteResultat(m.boyd),    TexteResultat(m.dubois),
              TexteResultat(m.gehan), TexteResultat(m.haycock), TexteResultat(m.mosteller)};
    return true;
}

std::string AvecPointFinal(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
