#include "Lot.h"

#include "TexteResultat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::string_view kResultats[] = {"imc",     "boyd",      "dubois", "gehan",
                                           "haycock", "mosteller", "erreur"};

bool estVide(const LigneLue &ligne)
{
    for (std::size_t i = 0; i < ligne.nombreChamps(); ++i)
        if (ligne.champ(i).find_first_not_of(" \t") != std::string_view::npos)
            return false;
    return !ligne.tropLongue;
}

struct FermerFichier {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

} // namespace

Lot::Lot(bool point, ChoixColonne taille, ChoixColonne poids)
    : m_point(point), m_colonnes(std::move(taille), std::move(poids)),
      m_lecteur([this](const LigneLue &l) { ligne(l); }), m_sortie(stdout)
{
    DefinirSeparateurDecimal(point ? "." : ",");
}

void Lot::paire(std::string_view taille, std::string_view poids)
{
    const std::string texte = std::string(taille) + std::string(poids);
    const std::uint32_t fins[] = {std::uint32_t(taille.size()), std::uint32_t(texte.size())};
    LigneLue l;
    l.texte = texte;
    l.fins = fins;
    l.numero = 1;
    // Fields of their own, never a header: the command line said which is which.
    entete(l, false);
    m_calcul.calculer(taille, poids);
    ecrire(l, &m_calcul.resultats, m_calcul.erreur);
}

bool Lot::fichier(const char *nom)
{
    const bool entree = std::strcmp(nom, "-") == 0;
    const char *affiche = entree ? "entrée standard" : nom;
    std::unique_ptr<std::FILE, FermerFichier> ouvert(entree ? nullptr : std::fopen(nom, "rb"));
    std::FILE *f = entree ? stdin : ouvert.get();
    bool lu = f != nullptr;
    m_premiereDuFichier = true;
    try {
        lu = lu && m_lecteur.lire(f);
    } catch (const ColonneIntrouvable &e) {
        m_sortie.vider();
        std::fprintf(stderr, "mensolin-calcul : « %s » : %s.\n", affiche, e.what());
        return false;
    }
    if (!lu) {
        const int raison = errno;
        m_sortie.vider();
        std::fprintf(stderr, "mensolin-calcul : impossible de lire « %s » : %s\n", affiche,
                     std::strerror(raison));
    }
    return lu;
}

int Lot::fin()
{
    if (!m_enteteEcrit)
        entete(LigneLue{}, false);
    if (!m_sortie.vider()) {
        std::fprintf(stderr, "mensolin-calcul : écriture impossible : %s\n", std::strerror(errno));
        return kEchec;
    }
    return m_enErreur ? kLigneEnErreur : kToutCalcule;
}

void Lot::ligne(const LigneLue &l)
{
    if (m_premiereDuFichier) {
        m_premiereDuFichier = false;
        const bool estEntete = m_colonnes.premiereLigne(l);
        if (!m_enteteEcrit)
            entete(l, estEntete);
        if (estEntete)
            return;
    }
    if (l.tropLongue) {
        ecrire(l, nullptr,
               "Ligne " + std::to_string(l.numero) + " de plus de " +
                   std::to_string(LecteurCsv::kLimite) + " octets : non lue.");
    } else if (l.guillemetOuvert != 0) {
        ecrire(l, nullptr,
               "Guillemet ouvert à la ligne " + std::to_string(l.guillemetOuvert) +
                   " sans guillemet fermant : lu comme un caractère.");
    } else if (estVide(l)) {
        ecrire(l, nullptr, {});
    } else {
        m_calcul.calculer(l.champ(m_colonnes.taille()), l.champ(m_colonnes.poids()));
        ecrire(l, &m_calcul.resultats, m_calcul.erreur);
    }
}

void Lot::entete(const LigneLue &premiere, bool estEntete)
{
    m_enteteEcrit = true;
    const char separateur = m_lecteur.separateur() != 0 ? m_lecteur.separateur()
                            : m_point                   ? ','
                                                        : ';';
    m_sortie.conventions(separateur, premiere.finDeLigne.empty() ? "\n" : premiere.finDeLigne,
                         m_lecteur.marqueOrdre());
    if (estEntete) {
        m_largeur = premiere.nombreChamps();
        for (std::size_t i = 0; i < m_largeur; ++i)
            m_sortie.champ(premiere.champ(i));
    } else {
        m_largeur =
            std::max({premiere.nombreChamps(), m_colonnes.taille() + 1, m_colonnes.poids() + 1});
        for (std::size_t i = 0; i < m_largeur; ++i)
            m_sortie.champ(i == m_colonnes.taille()  ? "taille"
                           : i == m_colonnes.poids() ? "poids"
                                                     : "");
    }
    for (const std::string_view nom : kResultats)
        m_sortie.champ(nom);
    m_sortie.finLigne();
}

void Lot::ecrire(const LigneLue &l, const TextesResultats *textes, std::string_view erreur)
{
    for (std::size_t i = 0; i < std::max(l.nombreChamps(), m_largeur); ++i)
        m_sortie.champ(l.champ(i));
    for (std::size_t i = 0; i < std::tuple_size_v<TextesResultats>; ++i)
        m_sortie.champ(textes != nullptr ? std::string_view((*textes)[i]) : std::string_view());
    m_sortie.champ(erreur);
    m_sortie.finLigne();
    m_enErreur = m_enErreur || !erreur.empty();
}
