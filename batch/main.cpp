// mensolin-calcul: the main window's six results for rows of heights and weights, as CSV.

#include "batch/Batch.h"
#include "batch/RowComputation.h"

#include <algorithm>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kHelp[] =
    "Usage : mensolin-calcul [--point] TAILLE POIDS\n"
    "        mensolin-calcul [--point] [--taille COLONNE] [--poids COLONNE] [FICHIER...]\n"
    "\n"
    "Calcule l'indice de masse corporelle et la surface corporelle selon Boyd, DuBois,\n"
    "Gehan et George, Haycock et Mosteller. Pour une taille en centimètres et un poids en\n"
    "kilogrammes entiers, les chiffres sont ceux de la fenêtre de MENSOLIN.\n"
    "\n"
    "Avec deux nombres entiers, la taille en cm et le poids en kg, écrit l'en-tête et une\n"
    "ligne de résultats. Sinon, lit un CSV dans chaque FICHIER tour à tour, ou sur l'entrée\n"
    "standard sans FICHIER ou pour « - » : une ligne par patient, champs séparés par « ; »,\n"
    "« , » ou une tabulation, le premier des trois qui paraît dans le fichier. Les champs\n"
    "entre guillemets peuvent contenir séparateurs, guillemets doublés et retours à la\n"
    "ligne ; CR, LF et CRLF terminent une ligne.\n"
    "\n"
    "Colonnes : la première ligne est un en-tête quand elle nomme la colonne de la taille\n"
    "et celle du poids, sans égard à la casse, aux accents ni aux blancs, avec ou sans\n"
    "unité (« Taille (cm) », « poids_kg », « Poids en kg ») :\n"
    "  taille : « taille », « hauteur », « height », « stature »\n"
    "  poids  : « poids », « poids corporel », « masse », « weight »\n"
    "Sans en-tête, la taille est le premier champ et le poids le deuxième. Toute autre\n"
    "première ligne est une ligne de données.\n"
    "\n"
    "Écrit sur la sortie standard chaque ligne lue, dans l'ordre, avec tous ses champs,\n"
    "suivis de imc;boyd;dubois;gehan;haycock;mosteller;erreur (l'en-tête reçoit ces sept\n"
    "noms). Une ligne qui ne peut être calculée garde ses champs, des résultats vides et\n"
    "son message dans « erreur » ; une ligne aux champs tous vides (ou blancs) est\n"
    "recopiée sans résultat ni erreur. La sortie reprend le séparateur, les fins de ligne\n"
    "et la marque d'ordre des octets (BOM) de l'entrée. Tailles de 0 à 250 cm, poids de\n"
    "0 à 200 kg ; une ligne de plus de 1048576 octets est une erreur, sans être lue. Un\n"
    "guillemet ouvert sur plusieurs lignes et jamais refermé met sa ligne en erreur et\n"
    "compte comme un caractère ; les lignes suivantes sont relues.\n"
    "\n"
    "Options :\n"
    "  --taille COLONNE  la colonne de la taille : son numéro (à partir de 1) ou son nom\n"
    "                    dans l'en-tête\n"
    "  --poids COLONNE   la colonne du poids, de même\n"
    "  --point           point décimal au lieu de la virgule (et « , » entre les champs\n"
    "                    quand l'entrée ne dit pas son séparateur)\n"
    "  --help            affiche cette aide\n"
    "  --version         affiche la version\n"
    "\n"
    "Exemples :\n"
    "  mensolin-calcul 170 65\n"
    "  mensolin-calcul patients.csv > resultats.csv\n"
    "  mensolin-calcul --taille 3 --poids Masse export.csv > resultats.csv\n"
    "\n"
    "Code de sortie : 0 si toutes les lignes sont calculées, 1 si une ligne au moins est en\n"
    "erreur, 2 pour une erreur d'usage, un fichier illisible, une colonne introuvable ou\n"
    "une mémoire insuffisante (les lignes déjà calculées restent écrites).\n"
    "\n"
    "Sources des formules :\n"
    "  Indice de masse corporelle : Keys A, Fidanza F, Karvonen MJ, Kimura N, Taylor HL.\n"
    "    Indices of relative weight and obesity. J Chronic Dis 1972;25:329-343.\n"
    "  Boyd : Boyd E. The growth of the surface area of the human body. University of\n"
    "    Minnesota Press, 1935 (monographie).\n"
    "  DuBois : Du Bois D, Du Bois EF. A formula to estimate the approximate surface area\n"
    "    if height and weight be known. Arch Intern Med 1916;17:863-871.\n"
    "  Gehan et George : Gehan EA, George SL. Estimation of human body surface area from\n"
    "    height and weight. Cancer Chemother Rep 1970;54:225-235.\n"
    "  Haycock : Haycock GB, Schwartz GJ, Wisotsky DH. Geometric method for measuring body\n"
    "    surface area: a height-weight formula validated in infants, children, and adults.\n"
    "    J Pediatr 1978;93:62-66.\n"
    "  Mosteller : Mosteller RD. Simplified calculation of body-surface area. N Engl J Med\n"
    "    1987;317:1098.\n";

void usage(const char *message, std::string_view argument)
{
    std::fprintf(stderr, "mensolin-calcul : %s « %s »\n", message,
                 Batch::escaped(argument).c_str());
    std::fputs("Essayez « mensolin-calcul --help » pour plus d'informations.\n", stderr);
}

// The column an option names: digits are its number from 1, anything else a header name.
bool readColumn(std::string_view option, std::string_view value, ColumnChoice &choice)
{
    choice = {}; // the last of the same option counts
    const bool digits =
        !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits && value.size() < 7)
        choice.number = std::stoul(std::string(value));
    else if (!digits)
        choice.name = value;
    if (choice.number > 0 || !choice.name.empty())
        return true;
    const std::string message = "colonne incorrecte pour " + std::string(option) + " :";
    usage(message.c_str(), value);
    return false;
}

volatile std::sig_atomic_t g_signal = 0;

void onSignal(int number) { g_signal = number; }

// A first SIGINT, SIGTERM or SIGHUP ends the reading, so that the rows computed are written;
// a second one ends the command at once.
void catchSignals()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND; // no SA_RESTART: a read that waits returns
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

// The options that take a value, as "--name VALUE" or "--name=VALUE".
constexpr std::string_view kValued[] = {"--taille", "--poids", "--separateur", "--entete"};

// The command, its options read; running out of memory is left to main().
int run(int argc, char **argv)
{
    BatchOptions options;
    bool columnsAsked = false;
    bool free = true;
    std::vector<const char *> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const std::string_view name = a.substr(0, a.find('='));
        if (free && a == "--") {
            free = false;
        } else if (free && a == "--help") {
            std::fputs(kHelp, stdout);
            return std::fflush(stdout) == 0 ? Batch::kAllComputed : Batch::kFailure;
        } else if (free && a == "--version") {
            std::fputs("mensolin-calcul " MENSOLIN_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? Batch::kAllComputed : Batch::kFailure;
        } else if (free && a == "--point") {
            options.point = true;
        } else if (free && a == "--decimales") {
            options.decimals = true;
        } else if (free && std::find(std::begin(kValued), std::end(kValued), name) !=
                               std::end(kValued)) {
            std::string_view value;
            if (name.size() < a.size()) {
                value = a.substr(name.size() + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                usage("il manque la valeur après", a);
                return Batch::kFailure;
            }
            if (name == "--separateur") {
                options.separator = value == ";" ? ';' : value == "," ? ',' : value == "tab" || value == "\t" ? '\t' : 0;
                if (options.separator == 0) {
                    usage("séparateur incorrect (« ; », « , » ou « tab ») :", value);
                    return Batch::kFailure;
                }
            } else if (name == "--entete") {
                const bool digits = !value.empty() && value.size() < 7 &&
                                    value.find_first_not_of("0123456789") == std::string_view::npos;
                options.headerLine = digits ? std::stoul(std::string(value)) : 0;
                if (options.headerLine == 0) {
                    usage("numéro de ligne incorrect pour --entete :", value);
                    return Batch::kFailure;
                }
            } else if (!readColumn(name, value, name == "--taille" ? options.taille : options.poids)) {
                return Batch::kFailure;
            }
            columnsAsked = columnsAsked || name == "--taille" || name == "--poids" || name == "--entete";
        } else if (free && a.size() > 1 && a[0] == '-' && !RowComputation::isNumber(a)) {
            usage("option inconnue", a);
            return Batch::kFailure;
        } else {
            arguments.push_back(argv[i]);
        }
    }

    const bool pair = arguments.size() == 2 && RowComputation::isNumber(arguments[0]) &&
                      RowComputation::isNumber(arguments[1]);
    if (pair && columnsAsked) {
        usage("--taille, --poids et --entete choisissent des colonnes de fichiers ; avec deux "
              "nombres, la taille est le premier :",
              std::string(arguments[0]) + " " + arguments[1]);
        return Batch::kFailure;
    }
    catchSignals();
    Batch batch(std::move(options), &g_signal);
    if (pair) {
        batch.pair(arguments[0], arguments[1]);
        return batch.end(false);
    }
    if (arguments.empty())
        arguments.push_back("-");
    bool failed = false;
    for (const char *name : arguments)
        if (!batch.file(name)) {
            failed = true;
            break;
        }
    const int status = batch.end(failed);
    if (g_signal != 0) {
        // The rows computed are written: the command ends as the signal would have ended it.
        std::signal(g_signal, SIG_DFL);
        std::raise(g_signal);
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // The system's reasons in the user's language; numbers are never formatted by the C library.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        // The output, going, has written the rows it had whole.
        std::fputs("mensolin-calcul : mémoire insuffisante, lecture arrêtée ; les lignes écrites "
                   "sont complètes.\n",
                   stderr);
        return Batch::kFailure;
    }
}
