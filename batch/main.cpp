// mensolin-calcul: the main window's six results for rows of heights and weights, as CSV.

#include "batch/Batch.h"
#include "batch/RowComputation.h"
#include "calc/MeasurementRanges.h"

#include <algorithm>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The limits in the help come from calc/MeasurementRanges.h.
const std::string kHelp =
    std::string(
        "Usage : mensolin-calcul [--point] [--decimales] TAILLE POIDS\n"
        "        mensolin-calcul [--point] [--decimales] [--taille COLONNE] [--poids COLONNE]\n"
        "                        [--separateur SEP] [--entete N] [FICHIER...]\n"
        "\n"
        "Calcule l'indice de masse corporelle et la surface corporelle selon Boyd, DuBois,\n"
        "Gehan et George, Haycock et Mosteller. Pour une taille en centimètres et un poids en\n"
        "kilogrammes entiers, les chiffres sont ceux de la fenêtre de MENSOLIN.\n"
        "\n"
        "Avec deux nombres, la taille en cm et le poids en kg, écrit l'en-tête et une ligne de\n"
        "résultats. Sinon, lit un CSV dans chaque FICHIER tour à tour, ou sur l'entrée standard\n"
        "sans FICHIER ou pour « - » : une ligne par patient. Le séparateur est celui de\n"
        "--separateur, sinon celui des trois « ; », tabulation et « , » avec lequel la première\n"
        "ligne nomme la taille et le poids, sinon celui qui laisse des nombres dans leurs\n"
        "colonnes, sinon celui qui la coupe en le plus de champs (dans cet ordre en cas\n"
        "d'égalité). Les champs entre guillemets peuvent contenir séparateurs, guillemets\n"
        "doublés et retours à la ligne ; CR, LF et CRLF terminent une ligne.\n"
        "\n"
        "Encodage : la sortie est dans l'encodage de l'entrée. Un fichier en UTF-8 valide (avec\n"
        "ou sans BOM) est lu et écrit en UTF-8 ; un fichier qui n'est pas de l'UTF-8 valide est\n"
        "lu et écrit en Windows-1252, messages et noms de colonnes compris ; un fichier UTF-16\n"
        "(« texte Unicode » du tableur, l'un ou l'autre ordre des octets, avec sa marque) est\n"
        "écrit en UTF-16 avec la même marque. Un classeur (xlsx, ods, xls) ou un fichier\n"
        "binaire est refusé : enregistrez-le au format CSV.\n"
        "\n"
        "Colonnes : seule la première ligne (ou celle de --entete) peut être un en-tête. Elle en\n"
        "est un quand ses champs sont du texte (aucun ne commence par un chiffre ou un signe) ;\n"
        "elle doit alors nommer la colonne de la taille et celle du poids, sans égard à la\n"
        "casse, aux accents ni aux blancs, le nom en premier mot, suivi ou non d'une unité et\n"
        "d'autres mots (« Taille (cm) », « Taille debout (cm) », « poids_kg », « Poids à\n"
        "l'admission (kg) ») :\n"
        "  taille : « taille », « hauteur », « height », « stature », « ht »\n"
        "  poids  : « poids », « masse », « weight », « wt »\n"
        "Un en-tête qui ne les nomme pas, ou qui donne une autre unité que cm ou kg\n"
        "(« Taille (m) », « Poids (lb) »), arrête la commande. Une première ligne de nombres est\n"
        "une ligne de données : la taille est alors le premier champ et le poids le deuxième.\n"
        "Tous les fichiers d'une exécution ont la disposition du premier : mêmes colonnes\n"
        "(reprises par leur nom, dans l'ordre du premier fichier), ou sans en-tête le même\n"
        "nombre de champs.\n"
        "\n"
        "Écrit sur la sortie standard chaque ligne lue, dans l'ordre, avec tous ses champs\n"
        "(entre guillemets s'ils l'étaient), suivis de imc;boyd;dubois;gehan;haycock;mosteller;\n"
        "erreur (l'en-tête reçoit ces sept noms). Une ligne qui ne peut être calculée garde ses\n"
        "champs, des résultats vides et son message dans « erreur » ; une ligne plus large que\n"
        "l'en-tête est en erreur ; une ligne aux champs tous vides (ou blancs) est recopiée sans\n"
        "résultat ni erreur. La sortie reprend le séparateur, les fins de ligne et la marque\n"
        "d'ordre des octets (BOM) de l'entrée. Tailles de ") +
    std::to_string(kComputedTaille.low) + " à " + std::to_string(kComputedTaille.high) +
    " cm, poids de " + std::to_string(kComputedPoids.low) + " à " +
    std::to_string(kComputedPoids.high) +
    std::string(
        " kg ; les blancs autour\n"
        "d'un nombre sont ignorés. Une ligne de plus de 1048576 octets est une erreur, sans\n"
        "être lue. Les lignes sont écrites entières ; SIGINT, SIGTERM et SIGHUP écrivent les\n"
        "lignes déjà calculées. Quand une ligne au moins est en erreur, la sortie d'erreur se\n"
        "termine par le décompte des lignes lues, calculées, en erreur et vides.\n"
        "\n"
        "Options :\n"
        "  --taille COLONNE  la colonne de la taille : son numéro (à partir de 1) ou son nom\n"
        "                    dans l'en-tête\n"
        "  --poids COLONNE   la colonne du poids, de même\n"
        "  --entete N        l'en-tête est la ligne N ; les lignes avant lui sont recopiées\n"
        "  --separateur SEP  le séparateur des champs : « ; », « , » ou « tab »\n"
        "  --decimales       tailles et poids décimaux (« 70,5 », « 3.45 »), calculés depuis\n"
        "                    leur valeur décimale ; sans cette option, une valeur décimale est\n"
        "                    une erreur\n"
        "  --point           point décimal au lieu de la virgule (et « , » entre les champs\n"
        "                    quand l'entrée ne dit pas son séparateur)\n"
        "  --help            affiche cette aide\n"
        "  --version         affiche la version\n"
        "\n"
        "Exemples :\n"
        "  mensolin-calcul 170 65\n"
        "  mensolin-calcul patients.csv > resultats.csv\n"
        "  mensolin-calcul --entete 2 --taille 3 --poids Masse export.csv > resultats.csv\n"
        "\n"
        "Code de sortie : 0 si toutes les lignes sont calculées, 1 si une ligne au moins est en\n"
        "erreur, 2 pour une erreur d'usage, un fichier illisible ou qui n'est pas un CSV, des\n"
        "colonnes introuvables, des fichiers de dispositions différentes, une écriture\n"
        "impossible ou une mémoire insuffisante (les lignes déjà calculées restent écrites,\n"
        "entières) ; après un signal, celui du signal.\n"
        "\n"
        "DuBois : calculée sous sa forme en mètres, 0,20247 x (T/100)^0,725 x P^0,425, qui\n"
        "donne des valeurs plus basses de 1,3e-5 en relatif (au 5e chiffre significatif) que la\n"
        "forme en centimètres 0,007184 x P^0,425 x T^0,725 de la feuille des formules ; les\n"
        "chiffres suivent ceux de la fenêtre.\n"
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
        "    1987;317:1098.\n");

// Prints the message, the argument between guillemets and a pointer to the help, all on the error
// output so that they do not mix with the CSV. It does not end the command: the callers return the
// failure code themselves.
void usage(const char *message, std::string_view argument)
{
    std::fprintf(stderr, "mensolin-calcul : %s « %s »\n", message,
                 Batch::escaped(argument).c_str());
    std::fputs("Essayez « mensolin-calcul --help » pour plus d'informations.\n", stderr);
}

// The column an option names: digits are its number from 1, anything else a header name.
bool readColumn(std::string_view option, std::string_view value, ColumnChoice &choice)
{
    // Without the reset, "--taille 3 --taille Hauteur" would leave both a number and a name in the
    // choice.
    choice = {}; // the last of the same option counts
    const bool digits =
        !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
    // Fewer than seven digits means 999999 at most, so std::stoul cannot go out of range. A longer
    // run of digits is taken neither as a number nor as a name.
    if (digits && value.size() < 7)
        choice.number = std::stoul(std::string(value));
    else if (!digits)
        choice.name = value;
    // Columns count from 1, so "0" is refused, and so is an empty value, which is not digits and
    // gives an empty name.
    if (choice.number > 0 || !choice.name.empty())
        return true;
    const std::string message = "colonne incorrecte pour " + std::string(option) + " :";
    usage(message.c_str(), value);
    return false;
}

// 0 means that no signal has come. The type is one a handler may write while the rest of the
// program reads it; Batch gets its address, and run() looks at it again once the output is ended.
volatile std::sig_atomic_t g_signal = 0;

// Storing the number is all that is done inside the handler, where allocating or writing through
// stdio would not be allowed; the work of stopping is left to the ordinary code that reads the
// flag.
void onSignal(int number) { g_signal = number; }

// A first SIGINT, SIGTERM or SIGHUP ends the reading, so that the rows computed are written;
// a second one ends the command at once.
void catchSignals()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    // SA_RESETHAND puts the default action back as the handler is entered, for that signal number
    // alone: after a first SIGINT, another SIGINT ends the process, while SIGTERM still has its
    // handler.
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
    // Set by the options that have a sense only for files, to refuse them beside a pair of
    // numbers.
    bool columnsAsked = false;
    // True until "--" is met; every option test below requires it, so what follows "--" is an
    // argument even when it begins with a dash.
    bool free = true;
    std::vector<const char *> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // For "--taille=3" the name is "--taille"; without an equals sign, find gives npos and the
        // name is the whole argument. The options without a value are compared with the whole
        // argument instead, so "--point=1" ends up as an unknown option.
        const std::string_view name = a.substr(0, a.find('='));
        if (free && a == "--") {
            free = false;
        } else if (free && a == "--help") {
            std::fputs(kHelp.c_str(), stdout);
            // The text may still be in stdio's buffer when fputs returns; the flush makes a full
            // disk or a closed output show in the exit code. The arguments after --help are not
            // looked at.
            return std::fflush(stdout) == 0 ? Batch::kAllComputed : Batch::kFailure;
        } else if (free && a == "--version") {
            // MENSOLIN_VERSION must be a string literal, since it is joined to its neighbours at
            // compile time.
            std::fputs("mensolin-calcul " MENSOLIN_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? Batch::kAllComputed : Batch::kFailure;
        } else if (free && a == "--point") {
            options.point = true;
        } else if (free && a == "--decimales") {
            options.decimals = true;
        } else if (free &&
                   std::find(std::begin(kValued), std::end(kValued), name) != std::end(kValued)) {
            std::string_view value;
            // A name shorter than the argument means there was an equals sign, which the + 1
            // skips. "--poids=" gives an empty value, left to the checks below, and "--poids=a=b"
            // gives "a=b".
            if (name.size() < a.size()) {
                value = a.substr(name.size() + 1);
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like, "--point" or "--" included,
                // and the increment keeps the loop from reading it a second time.
                value = argv[++i];
            } else {
                usage("il manque la valeur après", a);
                return Batch::kFailure;
            }
            if (name == "--separateur") {
                // 0 stands for a value that is none of the accepted ones. The tab can be given by
                // its name or as the character itself, which is awkward to type in a shell.
                options.separator = value == ";"                      ? ';'
                                    : value == ","                    ? ','
                                    : value == "tab" || value == "\t" ? '\t'
                                                                      : 0;
                if (options.separator == 0) {
                    usage("séparateur incorrect (« ; », « , » ou « tab ») :", value);
                    return Batch::kFailure;
                }
            } else if (name == "--entete") {
                // The same limit of six digits as for a column number keeps std::stoul in range.
                // Lines count from 1, so 0 can serve below as the mark of a wrong value, whether
                // it was typed or comes from a text that is not a number.
                const bool digits = !value.empty() && value.size() < 7 &&
                                    value.find_first_not_of("0123456789") == std::string_view::npos;
                options.headerLine = digits ? std::stoul(std::string(value)) : 0;
                if (options.headerLine == 0) {
                    usage("numéro de ligne incorrect pour --entete :", value);
                    return Batch::kFailure;
                }
            } else if (!readColumn(name, value,
                                   name == "--taille" ? options.taille : options.poids)) {
                // readColumn has already printed the message.
                return Batch::kFailure;
            }
            // --separateur is left out: it also bears on the output, so it may go with two
            // numbers.
            columnsAsked =
                columnsAsked || name == "--taille" || name == "--poids" || name == "--entete";
        } else if (free && a.size() > 1 && a[0] == '-' && !RowComputation::isNumber(a)) {
            // Two arguments with a dash do not come here: "-" alone, the standard input, because
            // of the size test, and a negative number such as "-5", kept as an argument so that
            // the row's own message can say it is out of range.
            usage("option inconnue", a);
            return Batch::kFailure;
        } else {
            // Files and numbers are gathered together; which they are is decided once all the
            // arguments are known, so options may stand before, between or after them.
            arguments.push_back(argv[i]);
        }
    }

    // Both must read as numbers: "170 patients.csv" is two files, and "170" alone is one. Files
    // whose names are two numbers can be given as "./170 ./65", which do not read as numbers; "--"
    // does not change this test.
    const bool pair = arguments.size() == 2 && RowComputation::isNumber(arguments[0]) &&
                      RowComputation::isNumber(arguments[1]);
    if (pair && columnsAsked) {
        // The joined string is a temporary that lives until usage returns, long enough for the
        // view it is passed as.
        usage("--taille, --poids et --entete choisissent des colonnes de fichiers ; avec deux "
              "nombres, la taille est le premier :",
              std::string(arguments[0]) + " " + arguments[1]);
        return Batch::kFailure;
    }
    // Installed once the options are accepted and before Batch exists, so that no input is read
    // with the default actions, under which a signal would end the process with rows still
    // unwritten.
    catchSignals();
    // The options are moved from and must not be used after this line. The flag is a global, so
    // its address stays good for as long as Batch may look at it.
    Batch batch(std::move(options), &g_signal);
    if (pair) {
        // A pair takes the same way out as the files: the exit code comes from end.
        batch.pair(arguments[0], arguments[1]);
        return batch.end(false);
    }
    // Without arguments the command acts as a filter; "-" is the name InputFile opens as the
    // standard input.
    if (arguments.empty())
        arguments.push_back("-");
    bool failed = false;
    // Files go through one Batch in the order given, and the first that fails stops the loop, so
    // those after it are not opened.
    for (const char *name : arguments)
        if (!batch.file(name)) {
            failed = true;
            break;
        }
    // Called after a failure too, and before the signal is raised again: the default action ends
    // the process without running destructors or flushing stdio, so nothing may be left to write
    // by then.
    const int status = batch.end(failed);
    if (g_signal != 0) {
        // The rows computed are written: the command ends as the signal would have ended it.
        std::signal(g_signal, SIG_DFL);
        // Ending by the signal itself, rather than with a code, lets the calling shell or script
        // see that the command was interrupted. The return below counts when no signal came.
        std::raise(g_signal);
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // The system's reasons in the user's language; numbers are never formatted by the C library.
    std::setlocale(LC_MESSAGES, "");
    // LC_CTYPE sets the character set in which the system's messages come out. LC_NUMERIC is not
    // touched and keeps the "C" locale every program starts with.
    std::setlocale(LC_CTYPE, "");
    // run's objects are destroyed before the handler is entered, Batch among them, so the message
    // comes after whatever its destruction does. Other exceptions are not caught here.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        // The output, going, has written the rows it had whole.
        std::fputs("mensolin-calcul : mémoire insuffisante, lecture arrêtée ; les lignes écrites "
                   "sont complètes.\n",
                   stderr);
        // The same code as for a usage error or a failed file, so a script can tell a run cut
        // short from one that merely has rows in error.
        return Batch::kFailure;
    }
}
