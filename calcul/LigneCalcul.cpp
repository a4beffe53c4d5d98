#include "LigneCalcul.h"

#include "CalculTextes.h"

#include <exception>

void LigneCalcul::calculer(std::string_view taille, std::string_view poids)
{
    for (std::string &r : resultats)
        r.clear();
    erreur.clear();
    try {
        MesureCorporelle m;
        if (!CalculerTextes(m, taille, poids, resultats))
            erreur = "Poids nul : aucun calcul.";
    } catch (const std::exception &e) {
        erreur = AvecPointFinal(e.what());
    }
}
