#include "LigneCalcul.h"

#include "CalculTextes.h"
#include "EntierDeTexte.h"

#include <exception>

void LigneCalcul::calculer(std::string_view taille, std::string_view poids)
{
    for (std::string &r : resultats)
        r.clear();
    erreur.clear();
    try {
        MesureCorporelle m;
        m.taille = EntierDeTexte(taille);
        m.poids = EntierDeTexte(poids);
        // Only a computed pair is kept, and a weight of 0 never computes: the rule on a weight
        // written "0" stays in CalculerTextes alone.
        if (m_paires.find(m.taille, m.poids, resultats))
            return;
        if (CalculerTextes(m, taille, poids, resultats))
            m_paires.insert(m.taille, m.poids, resultats);
        else
            erreur = "Poids nul : aucun calcul.";
    } catch (const std::exception &e) {
        erreur = AvecPointFinal(e.what());
    }
}
