/*
 * Walks the arguments once from left to right and stops at the first that settles the matter: a
 * text printed, or a refusal with its status. Qt's options are only recognised here, by looking
 * their names up in three tables, and argv is left untouched for Qt to read again. A separate
 * value is stepped over without being checked. The help text joins two fixed parts around key
 * lines built from the main window's own table, so a changed shortcut shows up there by itself.
 */
#include "app/CommandLine.h"

#include "app/Accessibility.h"
#include "programme/Tprogramform.h"

#include <QString>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Differs from the 1 that print() returns, so a script can tell a refused argument from a failed
// write.
constexpr int kUsageError = 2;

const char kHelpHead[] =
    "Utilisation : mensolin [OPTION]\n"
    "Calcule l'indice de masse corporelle et la surface corporelle selon cinq formules (Boyd,\n"
    "DuBois, Gehan et George, Haycock, Mosteller) à partir de la taille et du poids, les montre\n"
    "dans une fenêtre et imprime la fiche de résultats sur l'imprimante par défaut.\n"
    "\n"
    "Options :\n"
    "  --help      affiche cette aide et quitte\n"
    "  --version   affiche la version et quitte\n"
    "\n"
    "Sans option, ouvre la fenêtre du programme. Les options de Qt, comme « -platform xcb »\n"
    "ou « -display :0 », sont acceptées. Pour calculer des séries de patients : mensolin-calcul.\n"
    "\n"
    "Touches de la fenêtre :\n";

// The keys the fields and sheets keep for themselves, after the window's own.
const char kHelpTail[] =
    "  Haut, Bas              dans la taille ou le poids : plus 1, moins 1\n"
    "  Page haut, Page bas    dans la taille ou le poids : plus 10, moins 10\n"
    "  Échap                  ferme la fiche des formules et la fenêtre A propos\n"
    "Le bandeau MENSOLIN en haut de chaque fenêtre la déplace quand on le fait glisser.\n";

// The window's keys from its own key table, each command by the name a screen reader gives it.
std::string helpText()
{
    // The width of -22 pads the key names on the right; with two spaces before and one after, the
    // descriptions start in the same column as those of kHelpTail.
    QString keys;
    for (const Tprogramform::CommandKey &command : Tprogramform::commandKeys())
        keys += QString("  %1 %2\n")
                    .arg(commandKeyNames(command.control).join(", "), -22)
                    .arg(accessibleName("Tprogramform", command.control));
    return kHelpHead + keys.toStdString() + kHelpTail;
}

// Qt's options that take the next argument as their value.
constexpr std::array<std::string_view, 15> kQtValueOptions = {"platform",
                                                              "platformpluginpath",
                                                              "platformtheme",
                                                              "plugin",
                                                              "qwindowgeometry",
                                                              "geometry",
                                                              "qwindowicon",
                                                              "icon",
                                                              "qwindowtitle",
                                                              "title",
                                                              "session",
                                                              "style",
                                                              "stylesheet",
                                                              "display",
                                                              "name"};
// Qt's options whose value follows "=" (-style=fusion).
constexpr std::array<std::string_view, 3> kQtAttachedValueOptions = {"style", "stylesheet",
                                                                     "qmljsdebugger"};
// Qt's options that stand alone.
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "testability",
                                                      "sync",    "nograb",      "dograb"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N> &names)
{
    // The match is exact and case-sensitive: "Style" or "plat" is not found.
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

// Returns the status so that the caller can refuse and leave in one statement.
int refuse(const char *problem, const char *argument)
{
    std::fprintf(stderr, "mensolin : %s « %s »\n", problem, argument);
    std::fputs("Essayez « mensolin --help » pour plus d'informations.\n", stderr);
    return kUsageError;
}

// A text asked for on the standard output; a failed write is no success.
int print(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    // The text may still sit in the stdio buffer after fputs, so the status comes from the flush,
    // where a full disk shows.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Order counts: "foo --help" is refused for foo, and in "-style --help" the second word is
        // taken as the style.
        if (argument == "--help")
            return print(helpText());
        if (argument == "--version")
            return print("MENSOLIN " MENSOLIN_VERSION "\n");
        // Catches the empty argument and a lone "-" too, so the name below can drop a dash without
        // running past the end.
        if (argument.size() < 2 || argument[0] != '-')
            return refuse("argument inattendu", argv[i]);
        // Qt reads its options with one dash or two, and the value of some after "=".
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        // Without "=", equals is npos and the whole name is kept.
        name = name.substr(0, equals);
        // "-style=fusion" passes by the first table and "-reverse" by the second; "-style fusion"
        // matches neither and goes on to the value options.
        if (valueAttached ? isOneOf(name, kQtAttachedValueOptions) : isOneOf(name, kQtFlags))
            continue;
        // "-display=:0" ends here: display takes its value only as the next argument.
        if (valueAttached || !isOneOf(name, kQtValueOptions))
            return refuse("option inconnue", argv[i]);
        // Steps onto the value, which the loop then passes over; when none is left, i equals argc
        // and the option to name is the one before.
        if (++i == argc)
            return refuse("valeur manquante pour l'option", argv[i - 1]);
    }
    return std::nullopt;
}
