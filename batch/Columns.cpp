#include "Colonnes.h"

#include "LigneCalcul.h"

#include <array>
#include <vector>

namespace {

constexpr std::size_t kAucune = std::size_t(-1);

struct Sorte {
    const char *quoi;   // in the messages
    const char *option; // the option that chooses it
    std::array<std::string_view, 4> noms;
    std::string_view unite;
};

const Sorte kTaille{"la taille", "--taille", {"taille", "hauteur", "height", "stature"}, "cm"};
const Sorte kPoids{"le poids", "--poids", {"poids", "poids corporel", "masse", "weight"}, "kg"};

bool nomConnu(std::string_view nom, const Sorte &sorte)
{
    for (const std::string_view base : sorte.noms) {
        if (!nom.starts_with(base))
            continue;
        std::string_view reste = nom.substr(base.size());
        if (reste.empty())
            return true;
        if (!reste.starts_with(' '))
            continue;
        reste.remove_prefix(1);
        if (reste.starts_with("en "))
            reste.remove_prefix(3);
        if (reste == sorte.unite)
            return true;
    }
    return false;
}

bool estBlanc(std::string_view texte)
{
    return texte.find_first_not_of(" \t") == std::string_view::npos;
}

// The fields of the row as a message lists them, the first twenty at most.
std::string champsVus(const LigneLue &ligne)
{
    std::string liste;
    const std::size_t n = ligne.nombreChamps();
    for (std::size_t i = 0; i < n && i < 20; ++i) {
        liste += i == 0 ? "« " : ", « ";
        liste += ligne.champ(i);
        liste += " »";
    }
    if (n > 20)
        liste += ", …";
    return liste;
}

// The column `choix` finds in the first row, or kAucune.
std::size_t chercher(const LigneLue &ligne, const ChoixColonne &choix, const Sorte &sorte)
{
    const std::size_t n = ligne.nombreChamps();
    if (choix.numero > 0) {
        if (choix.numero > n)
            throw ColonneIntrouvable("colonne " + std::to_string(choix.numero) + " (" + sorte.quoi +
                                     ") introuvable : la première ligne a " + std::to_string(n) +
                                     " champs : " + champsVus(ligne));
        const std::string_view champ = ligne.champ(choix.numero - 1);
        return estBlanc(champ) || LigneCalcul::estEntier(champ) ? kAucune : choix.numero - 1;
    }
    const std::string demande = Colonnes::nomCompare(choix.nom);
    std::vector<std::size_t> trouvees;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string nom = Colonnes::nomCompare(ligne.champ(i));
        if (choix.nom.empty() ? nomConnu(nom, sorte) : nom == demande)
            trouvees.push_back(i);
    }
    if (trouvees.size() > 1) {
        std::string liste;
        for (std::size_t k = 0; k < trouvees.size() && k < 20; ++k)
            liste += (k == 0 ? "" : ", ") + std::to_string(trouvees[k] + 1) + " « " +
                     std::string(ligne.champ(trouvees[k])) + " »";
        throw ColonneIntrouvable(std::string("plusieurs colonnes pour ") + sorte.quoi +
                                 " dans la première ligne : " + liste +
                                 " ; choisissez-en une avec " + sorte.option);
    }
    if (trouvees.empty() && !choix.nom.empty())
        throw ColonneIntrouvable(
            "colonne « " + choix.nom + " » (" + sorte.quoi +
            ") introuvable ; champs de la première ligne : " + champsVus(ligne));
    return trouvees.empty() ? kAucune : trouvees.front();
}

} // namespace

Colonnes::Colonnes(ChoixColonne taille, ChoixColonne poids)
    : m_choixTaille(std::move(taille)), m_choixPoids(std::move(poids))
{
}

bool Colonnes::premiereLigne(const LigneLue &ligne)
{
    const std::size_t taille = ligne.tropLongue ? kAucune : chercher(ligne, m_choixTaille, kTaille);
    const std::size_t poids = ligne.tropLongue ? kAucune : chercher(ligne, m_choixPoids, kPoids);
    const bool entete = taille != kAucune && poids != kAucune && ligne.guillemetOuvert == 0;
    m_taille = entete ? taille : m_choixTaille.numero > 0 ? m_choixTaille.numero - 1 : 0;
    m_poids = entete ? poids : m_choixPoids.numero > 0 ? m_choixPoids.numero - 1 : 1;
    return entete;
}

std::string Colonnes::nomCompare(std::string_view nom)
{
    // Latin-1 letters in UTF-8 (C3 80 to C3 BF), upper and lower case alike; '?' keeps the
    // character.
    static constexpr std::string_view kSansAccent = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??";
    std::string compare;
    bool blanc = false;
    for (std::size_t i = 0; i < nom.size(); ++i) {
        char c = nom[i];
        if (c == ' ' || c == '\t' || c == '_' || c == '(' || c == ')' || c == '[' || c == ']') {
            blanc = !compare.empty();
            continue;
        }
        if (blanc)
            compare += ' ';
        blanc = false;
        const unsigned char suivant = i + 1 < nom.size() ? nom[i + 1] : 0;
        if (c == '\xC3' && suivant >= 0x80 && suivant <= 0xBF &&
            kSansAccent[suivant & 0x1F] != '?') {
            compare += kSansAccent[suivant & 0x1F];
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        compare += c;
    }
    return compare;
}
