// mensolin-calcul: the main window's six results for rows of heights and weights, as CSV.

#include "EntierDeTexte.h"
#include "LecteurCsv.h"
#include "LigneCalcul.h"
#include "SortieCsv.h"
#include "TexteResultat.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit statuses. A row in error does not stop the run; kEchec ends it.
constexpr int kToutCalcule = 0;
constexpr int kLigneEnErreur = 1;
constexpr int kEchec = 2;

// The column line repeats the names that Calcul's constructor writes, and nothing in the code ties
// the two together: change both at once.
const char kAide[] =
    "Usage : mensolin-calcul [--point] TAILLE POIDS\n"
    "        mensolin-calcul [--point] [FICHIER...]\n"
    "\n"
    "Calcule l'indice de masse corporelle et la surface corporelle selon Boyd, DuBois,\n"
    "Gehan et George, Haycock et Mosteller, avec les chiffres qu'affiche MENSOLIN.\n"
    "\n"
    "Avec deux nombres entiers, la taille en cm et le poids en kg, écrit l'en-tête et une\n"
    "ligne de résultats. Sinon, lit un CSV dans chaque FICHIER tour à tour, ou sur l'entrée\n"
    "standard sans FICHIER ou pour « - » : une ligne par patient, la taille puis le poids,\n"
    "séparés par « ; », « , » ou une tabulation comme dans la première ligne. Une première\n"
    "ligne qui ne commence pas par un nombre est un en-tête ; les lignes vides sont sautées\n"
    "et les champs suivants ignorés.\n"
    "\n"
    "Écrit sur la sortie standard :\n"
    "  taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
    "puis une ligne par ligne lue, dans l'ordre. Une ligne qui ne peut être calculée garde ses\n"
    "résultats vides et son message dans « erreur ».\n"
    "\n"
    "Options :\n"
    "  --point     point décimal (au lieu de la virgule), champs séparés par « , »\n"
    "  --help      affiche cette aide\n"
    "  --version   affiche la version\n"
    "\n"
    "Exemples :\n"
    "  mensolin-calcul 170 65\n"
    "  mensolin-calcul patients.csv > resultats.csv\n"
    "\n"
    "Code de sortie : 0 si toutes les lignes sont calculées, 1 si une ligne au moins est en\n"
    "erreur, 2 pour une erreur d'usage ou un fichier illisible.\n";

// Tells a number from an option or a file name by trying the conversion itself: -5 is a number, -x
// is not.
bool estEntier(const char *texte)
{
    try {
        EntierDeTexte(texte);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

void usage(const char *message, const char *argument)
{
    std::fprintf(stderr, "mensolin-calcul : %s « %s »\n", message, argument);
    std::fputs("Essayez « mensolin-calcul --help » pour plus d'informations.\n", stderr);
}

// One run of the command: the constructor writes the header row, ligne and fichier add rows, and
// fin flushes and gives the exit status. main ends with fin on each path that builds a Calcul,
// because a refused write is reported only there.
class Calcul {
public:
    // The field separator changes with the decimal one: 22.5 goes between commas, 22,5 between
    // semicolons.
    explicit Calcul(bool point) : m_sortie(stdout, point ? ',' : ';')
    {
        DefinirSeparateurDecimal(point ? "." : ",");
        for (const char *nom : {"taille", "poids", "imc", "boyd", "dubois", "gehan", "haycock",
                                "mosteller", "erreur"})
            m_sortie.champ(nom);
        m_sortie.finLigne();
    }

    void ligne(std::string_view taille, std::string_view poids)
    {
        m_ligne.calculer(taille, poids);
        // The two texts are written back as they were read, even when they are not numbers, so a
        // row in error can be matched with its input. Each row has the nine fields of the header.
        m_sortie.champ(taille);
        m_sortie.champ(poids);
        for (const std::string &r : m_ligne.resultats)
            m_sortie.champ(r);
        m_sortie.champ(m_ligne.erreur);
        m_sortie.finLigne();
        // One row in error is enough for status 1; later rows do not clear it.
        m_enErreur = m_enErreur || !m_ligne.erreur.empty();
    }

    // Every row of the file named `nom` ("-": the standard input). False when it cannot be read;
    // the message, naming the file and the system's reason, is written.
    bool fichier(const char *nom)
    {
        const bool entree = std::strcmp(nom, "-") == 0;
        std::FILE *f = entree ? stdin : std::fopen(nom, "rb");
        bool lu = f != nullptr;
        if (lu) {
            // A new reader for each file, so each one settles its own separator and header.
            LecteurCsv lecteur([this](std::string_view t, std::string_view p) { ligne(t, p); });
            lu = lecteur.lire(f);
            // fclose may change errno, so the reason left by lire is kept across it for the
            // message below.
            const int raison = errno;
            if (!entree)
                std::fclose(f);
            errno = raison;
        }
        if (!lu) {
            // Copied first, because the flush may change errno. The flush sends the rows already
            // computed before the message is written.
            const int raison = errno;
            m_sortie.vider();
            std::fprintf(stderr, "mensolin-calcul : impossible de lire « %s » : %s\n",
                         entree ? "entrée standard" : nom, std::strerror(raison));
        }
        return lu;
    }

    // The exit status, once the last row is written.
    int fin()
    {
        // A refused write outweighs rows in error: the status is 2 even if m_enErreur is set.
        if (!m_sortie.vider()) {
            std::fprintf(stderr, "mensolin-calcul : écriture impossible : %s\n",
                         std::strerror(errno));
            return kEchec;
        }
        return m_enErreur ? kLigneEnErreur : kToutCalcule;
    }

private:
    SortieCsv m_sortie;
    LigneCalcul m_ligne;
    bool m_enErreur = false;
};

} // namespace

int main(int argc, char **argv)
{
    // The system's reasons in the user's language; numbers are never formatted by the C library.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");

    bool point = false;
    bool options = true;
    std::vector<const char *> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options && a == "--") {
            // After "--", an argument that starts with a dash is a number or a file name.
            options = false;
        } else if (options && a == "--help") {
            std::fputs(kAide, stdout);
            // fputs may only fill a buffer; the flush brings out a write error such as a full
            // disk.
            return std::fflush(stdout) == 0 ? kToutCalcule : kEchec;
        } else if (options && a == "--version") {
            std::fputs("mensolin-calcul " MENSOLIN_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? kToutCalcule : kEchec;
        } else if (options && a == "--point") {
            point = true;
        } else if (options && a.size() > 1 && a[0] == '-' && !estEntier(argv[i])) {
            // A lone "-" is kept as the name of the standard input, and "-5" is kept because it
            // reads as a number.
            usage("option inconnue", argv[i]);
            return kEchec;
        } else {
            arguments.push_back(argv[i]);
        }
    }

    // Built only once the arguments are read: its constructor already writes the header row, and
    // --point may come last, as in "170 65 --point".
    Calcul calcul(point);
    // Two whole numbers are taken as a height and a weight, even if files have those names;
    // "./170" names the file.
    if (arguments.size() == 2 && estEntier(arguments[0]) && estEntier(arguments[1])) {
        calcul.ligne(arguments[0], arguments[1]);
        return calcul.fin();
    }
    if (arguments.empty())
        arguments.push_back("-");
    for (const char *nom : arguments)
        if (!calcul.fichier(nom)) {
            // Called for its flush and its message; the status is 2 whatever it returns.
            calcul.fin();
            return kEchec;
        }
    return calcul.fin();
}
