#pragma once
// One patient row computed as the main window's Compute command does it.

#include "CalculTextes.h"
#include "PairCache.h"

#include <string>
#include <string_view>

// The six result texts (body mass index, Boyd, DuBois, Gehan and George, Haycock, Mosteller)
// and, when the row cannot be computed, the message the window's error display would show.
struct LigneCalcul {
    TextesResultats resultats;
    std::string erreur;

    // Both texts read as whole numbers, the height first; a weight written exactly "0" is not
    // computed. The texts are in the decimal separator DefinirSeparateurDecimal set.
    void calculer(std::string_view taille, std::string_view poids);

private:
    PairCache m_paires;
};
