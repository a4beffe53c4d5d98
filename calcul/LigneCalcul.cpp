#include "LigneCalcul.h"

#include "EntierDeTexte.h"
#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <exception>

namespace {

// The error display ends a message with a full stop unless its last character is one already
// (or sorts before it). Any character outside ASCII ends in a byte above '.' in UTF-8 as well.
std::string avecPoint(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace

void LigneCalcul::calculer(std::string_view taille, std::string_view poids)
{
    for (std::string &r : resultats)
        r.clear();
    erreur.clear();
    try {
        MesureCorporelle m;
        m.taille = EntierDeTexte(taille);
        m.poids = EntierDeTexte(poids);
        if (poids == "0") {
            erreur = "Poids nul : aucun calcul.";
            return;
        }
        Calculer(m);
        resultats[0] = TexteResultat(m.imc);
        resultats[1] = TexteResultat(m.boyd);
        resultats[2] = TexteResultat(m.dubois);
        resultats[3] = TexteResultat(m.gehan);
        resultats[4] = TexteResultat(m.haycock);
        resultats[5] = TexteResultat(m.mosteller);
    } catch (const std::exception &e) {
        for (std::string &r : resultats)
            r.clear();
        erreur = avecPoint(e.what());
    }
}
