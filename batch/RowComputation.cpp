#include "LigneCalcul.h"

#include "EntierDeTexte.h"

#include <cstdint>
#include <stdexcept>

namespace {

std::string visible(std::string_view texte)
{
    std::string v;
    for (const char c : texte) {
        if (c == '\0')
            v += "\\0";
        else
            v += c;
    }
    return v;
}

// False, with the message in `erreur`, when `texte` is not a whole number from 0 to `maximum`;
// otherwise the number is in `valeur`.
bool verifier(const char *colonne, std::string_view texte, std::int32_t maximum, const char *unite,
              std::int32_t &valeur, std::string &erreur)
{
    try {
        valeur = EntierDeTexte(texte);
    } catch (const EConvertError &) {
        erreur =
            std::string(colonne) + " : " + AvecPointFinal(EConvertError(visible(texte)).what());
        return false;
    }
    if (valeur >= 0 && valeur <= maximum)
        return true;
    erreur = std::string(colonne) + " : " + std::to_string(valeur) + ' ' + unite +
             " n'est pas entre 0 et " + std::to_string(maximum) + ' ' + unite + '.';
    return false;
}

} // namespace

bool LigneCalcul::estEntier(std::string_view texte)
{
    try {
        EntierDeTexte(texte);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

void LigneCalcul::calculer(std::string_view taille, std::string_view poids)
{
    for (std::string &r : resultats)
        r.clear();
    erreur.clear();
    std::int32_t t = 0, p = 0;
    if (!verifier("Taille", taille, 250, "cm", t, erreur) ||
        !verifier("Poids", poids, 200, "kg", p, erreur))
        return;
    // Only a computed pair is kept, and a weight of 0 never computes: the rule on a weight
    // written "0" stays in CalculerTextes alone.
    if (m_paires.find(t, p, resultats))
        return;
    // The one place where a row's results are computed. Only the formulas' failures become the
    // row's message: running out of memory goes on up.
    try {
        MesureCorporelle m;
        if (CalculerTextes(m, taille, poids, resultats))
            m_paires.insert(t, p, resultats);
        else
            erreur = "Poids nul : aucun calcul.";
    } catch (const std::runtime_error &e) {
        erreur = AvecPointFinal(e.what());
    }
}
