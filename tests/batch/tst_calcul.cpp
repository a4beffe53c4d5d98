// mensolin-calcul run as a user runs it: rows in, CSV and the exit status out.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"
#include "tests/support/CoreTestMain.h"
#include "tests/support/Process.h"
#include "tests/support/ReferenceRows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QStringEncoder>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mpfr.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A literal's bytes, its NULs included and its terminating one left out.
template <std::size_t N> QByteArray bytesOf(const char (&literal)[N])
{
    // The length is passed because QByteArray would otherwise stop at the first NUL: of the xls
    // bytes in refusals_data() only the eight before it would be left. N counts the terminating
    // NUL, hence N - 1.
    return QByteArray(literal, N - 1);
}

// The header line the command writes above two columns that had none: the names taille and poids,
// the six results, then the message column. Inputs with more columns spell out their own header in
// the expected output.
const QByteArray kHeader = "taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n";
// The REFERENCE_ names have to be macros for string literals, as they are joined to their
// neighbours by literal concatenation. The semicolon before the line end leaves the erreur field
// empty, which marks a computed row.
const QByteArray k170x65 = "170;65;" REFERENCE_170X65 ";\n";
const QByteArray k150x50 = "150;50;" REFERENCE_150X50 ";\n";
// The six results of 170 cm and 65 kg with commas between fields: each one quoted.
const QByteArray kQuoted170x65 = '"' + QByteArray(REFERENCE_170X65).replace(';', "\",\"") + '"';

// What one run of the command left behind. The two streams are kept apart because the tests
// compare the CSV and the messages separately, and most of them byte for byte.
struct Output {
    int code = -1;
    QByteArray output;
    QByteArray errors;
};

// The command with `input` on its input, then, with `endlessLine`, a line that never ends, until
// the command does (a minute at most); with `space`, its address space limited to that many bytes.
Output runCommand(const QStringList &arguments, const QByteArray &input = {}, rlim_t space = 0,
                  bool endlessLine = false)
{
    // Separate channels keep a message on the error stream out of the CSV, which is compared
    // whole.
    ToolOptions options;
    options.channels = QProcess::SeparateChannels;
    options.timeoutMs = 120000;
    options.input = input;
    options.addressSpace = space;
    // The block of 65536 'x' holds no line end, so the line stays open however often the block is
    // written.
    if (endlessLine)
        options.endlessInput = QByteArray(1 << 16, 'x');
    const ToolRun run = runTool(MENSOLIN_CALCUL, arguments, options);
    // The bytes are handed on undecoded: encodings() compares Windows-1252 and UTF-16 output,
    // which would not survive being read as UTF-8.
    return {run.exitCode, run.outputBytes, run.errorBytes};
}

// `text` with a NUL byte wherever it has a '@'.
QByteArray withNul(QByteArray text) { return text.replace('@', '\0'); }

} // namespace

// The cases judge the command from outside, by its exit status and its two streams. Status 0 means
// that no row failed, blank rows included; 1 that at least one row carries a message in its erreur
// field; 2 that the command refused its arguments or input, or had to stop. The class has no
// members, so no case depends on another.
class TestCalcul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row set up there. The two names have to change together, as do the column names and the
    // QFETCH lines.
    void rows_data();
    void rows();
    void refusals_data();
    void refusals();
    void layouts_data();
    void layouts();
    void encodings_data();
    void encodings();
    void twoNumbers_data();
    void twoNumbers();
    void decimalsAsTheirChain_data();
    void decimalsAsTheirChain();
    void summary();
    void fullDisk();
    void signals_data();
    void signals();
    void openQuotePastTheLineLimit();
    void memoryRunsOut();
    void unreadableFile();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
    void everyPairAsTheCore();
};

// Each row gives the arguments, the bytes on standard input, the whole expected output and the
// status. The output keeps the input's separator, line ends and fields as they were written and
// adds seven fields to the right: six results and the message.
void TestCalcul::rows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("code");

    QTest::newRow("two numbers as arguments")
        << QStringList{"170", "65"} << QByteArray() << kHeader + k170x65 << 0;
    // A value out of range does not stop the command: the row is still written, its six result
    // fields empty and the message in the seventh, which gives the seven semicolons after 65.
    QTest::newRow("two numbers, height in mm")
        << QStringList{"1700", "65"} << QByteArray()
        << kHeader + "1700;65;;;;;;;Taille : 1700 cm n'est pas entre 0 et 250 cm.\n"
        << 1;
    QTest::newRow("arguments, weight not a number")
        << QStringList{"170", "6x"} << QByteArray() << QByteArray()
        << 2; // "6x" makes them file names, and no file is called "170"
    QTest::newRow("semicolons") << QStringList{} << QByteArray("170;65\n150;50\n")
                                << kHeader + k170x65 + k150x50 << 0;
    // The comma of the input stays the separator, and the results keep their decimal comma. Each
    // result is therefore quoted; unquoted, a 3,62 would read as two fields and shift everything
    // after it.
    QTest::newRow("commas kept, decimal commas quoted")
        << QStringList{} << QByteArray("170,65\n")
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "170,65," +
                      kQuoted170x65 + ",\n")
        << 0;
    // "-" stands for standard input. The last input line has no line end, yet its output row gets
    // one. Replacing every semicolon by a tab works because none of the expected fields contains
    // one.
    QTest::newRow("tabs kept") << QStringList{"-"} << QByteArray("170\t65\n150\t50")
                               << QByteArray(kHeader + k170x65 + k150x50).replace(';', '\t') << 0;
    // An export whose last line has no line end, the first line included: read whole, and the
    // command ends.
    QTest::newRow("one row, no line end")
        << QStringList{} << QByteArray("170;65") << kHeader + k170x65 << 0;
    QTest::newRow("a header, then a row with no line end")
        << QStringList{} << QByteArray("Taille;Poids\n170;65")
        << QByteArray("Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n") + k170x65
        << 0;
    QTest::newRow("--entete 2, the row after it with no line end")
        << QStringList{"--entete", "2"} << QByteArray("Service;;\nTaille;Poids\n170;65")
        << QByteArray("Service;;;;;;;;;\nTaille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;"
                      "erreur\n") +
               k170x65
        << 0;
    // The separator found only on the second line: every row after it is split on it.
    QTest::newRow("a first row of one field, the rows after it split alike")
        << QStringList{} << QByteArray("170\n150;50\n150;50\n")
        << kHeader + "170;;;;;;;;Poids manquant.\n" + k150x50 + k150x50 << 1;
    // The limits themselves are accepted: 250 cm and 200 kg are computed. The results can be
    // checked by hand: 30 cm and 1 kg give 1 / 0,3² = 11,11 for imc, and 180 cm and 80 kg give the
    // square root of 180 x 80 / 3600 = 4 for mosteller, written "2" without decimals.
    QTest::newRow("reference rows at the limits")
        << QStringList{} << QByteArray("30;1\n250;200\n1;200\n180;80\n")
        << kHeader +
               "30;1;11,1111111111111;0,092370934291712;0,0845811513313303;0,0988763685303656;"
               "0,0934353380086231;0,0912870929175277;\n"
               "250;200;32;3,62229683906416;3,73942594810047;3,69930034439213;3,74125789876131;"
               "3,72677996249965;\n"
               "1;200;2000000;0,691197302043979;0,0682807733053358;0,358992897898864;"
               "0,419251115996099;0,235702260395516;\n"
               "180;80;24,6913580246914;2,00735548151416;1,99639509209302;2,0094826854705;"
               "2,00655982061742;2;\n"
        << 0;
    // With a decimal point the results need no quotes between commas. At 1 cm and 1 kg every power
    // is 1, so gehan and haycock show their bare coefficients, 0.0235 and 0.024265, and mosteller
    // is the square root of 1/3600, that is 1/60.
    QTest::newRow("decimal point, commas between fields")
        << QStringList{"--point"} << QByteArray("1,1\n")
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "1,1,10000,0.0332965287802918,0.0071839066918122,0.0235,0.024265,"
                      "0.0166666666666667,\n")
        << 0;
    // Two numbers as arguments bring no separator with them, so the command picks one: the comma
    // with --point, the semicolon without it, as in the first row of this table.
    QTest::newRow("decimal point, two numbers")
        << QStringList{"--point", "1", "1"} << QByteArray()
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "1,1,10000,0.0332965287802918,0.0071839066918122,0.0235,0.024265,"
                      "0.0166666666666667,\n")
        << 0;
    // Here the input has a separator, and it wins over the comma that --point would otherwise
    // choose.
    QTest::newRow("decimal point, the input's semicolons kept")
        << QStringList{"--point"} << QByteArray("1;1\n")
        << kHeader + "1;1;10000;0.0332965287802918;0.0071839066918122;0.0235;0.024265;"
                     "0.0166666666666667;\n"
        << 0;
    // A quoted number is still a number, and the quoted "a;b" is one field, which makes a third
    // column with an empty name in the header. The message about 1"5 contains a quote, so the
    // whole message is quoted and that quote doubled.
    QTest::newRow("quoted fields, separator and quotes inside")
        << QStringList{} << QByteArray("\"170\";\"65\";\"a;b\"\n\"1\"\"5\";50\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "\"170\";\"65\";\"a;b\";" REFERENCE_170X65 ";\n"
                      "\"1\"\"5\";50;;;;;;;;\"Taille : '1\"\"5' n'est pas une valeur entière "
                      "correcte.\"\n")
        << 1;
    // LF, CR LF and a lone CR inside quotes belong to the field and end no row. They are copied
    // unchanged, while the rows themselves go on ending in LF.
    QTest::newRow("quoted line breaks kept byte for byte")
        << QStringList{}
        << QByteArray("170;65;\"Dupont;\nsuite\"\n150;50;\"\"\"\"\n170;65;\"a\r\nb\rc\"\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\"Dupont;\nsuite\";" REFERENCE_170X65 ";\n"
                      "150;50;\"\"\"\";" REFERENCE_150X50 ";\n"
                      "170;65;\"a\r\nb\rc\";" REFERENCE_170X65 ";\n")
        << 0;
    // The byte-order mark and the CR LF line ends are carried over. Rows of separators alone come
    // out blank and are no errors; the status is 1 only because of MARTIN, whose weight is
    // missing.
    QTest::newRow("French spreadsheet export")
        << QStringList{}
        << QByteArray("\xEF\xBB\xBFNom;Prénom;Taille;Poids;Service\r\n"
                      "DUPONT;Jean;170;65;Cardiologie\r\n"
                      ";;;;\r\n"
                      "MARTIN;Luc;150;;Pédiatrie\r\n"
                      "DURAND;\"Léa; Marie\";150;50;\r\n"
                      ";;;;\r\n")
        << QByteArray("\xEF\xBB\xBFNom;Prénom;Taille;Poids;Service;imc;boyd;dubois;gehan;haycock;"
                      "mosteller;erreur\r\n"
                      "DUPONT;Jean;170;65;Cardiologie;" REFERENCE_170X65 ";\r\n"
                      ";;;;;;;;;;;\r\n"
                      "MARTIN;Luc;150;;Pédiatrie;;;;;;;Poids manquant.\r\n"
                      "DURAND;\"Léa; Marie\";150;50;;" REFERENCE_150X50 ";\r\n"
                      ";;;;;;;;;;;\r\n")
        << 1;
    // "150;50" lacks the Nom field and gets an empty one, so that its results stand under their
    // own names. Blank rows are kept, one for one, which keeps the output's lines level with the
    // input's.
    QTest::newRow("empty rows, short rows padded, status unchanged")
        << QStringList{} << QByteArray("Taille;Poids;Nom\n\n170;65;Dupont\n   \n150;50\n;;\n")
        << QByteArray("Taille;Poids;Nom;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      ";;;;;;;;;\n"
                      "170;65;Dupont;" REFERENCE_170X65 ";\n"
                      "   ;;;;;;;;;\n"
                      "150;50;;" REFERENCE_150X50 ";\n"
                      ";;;;;;;;;\n")
        << 0;
    // From here to the row with tabs, the column names are found whatever their case, accents,
    // surrounding blanks, underscore or unit in brackets, and in any order. The header is
    // nevertheless written back exactly as it was read.
    QTest::newRow("header in English with units")
        << QStringList{} << QByteArray("Height (cm);Weight (kg)\n170;65\n")
        << "Height (cm);Weight (kg);imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65
        << 0;
    QTest::newRow("header with blanks, capitals, other words")
        << QStringList{} << QByteArray(" HAUTEUR ;Masse\n170;65\n")
        << " HAUTEUR ;Masse;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 << 0;
    QTest::newRow("header with accents, weight first")
        << QStringList{} << QByteArray("Poids en kg;Âge;TAILLE_CM\n65;40;170\n")
        << QByteArray("Poids en kg;Âge;TAILLE_CM;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;40;170;" REFERENCE_170X65 ";\n")
        << 0;
    QTest::newRow("header with tabs")
        << QStringList{} << QByteArray("stature [cm]\tpoids corporel\n170\t65\n")
        << QByteArray("stature [cm];poids corporel;imc;boyd;dubois;gehan;haycock;mosteller;"
                      "erreur\n" +
                      k170x65)
               .replace(';', '\t')
        << 0;
    // Column numbers start at 1. With no header to copy, the two chosen columns are named taille
    // and poids and the others get empty names, hence the two leading semicolons.
    QTest::newRow("columns by number, no header")
        << QStringList{"--taille", "3", "--poids", "4"} << QByteArray("DUPONT;Jean;170;65\n")
        << QByteArray(";;taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "DUPONT;Jean;170;65;" REFERENCE_170X65 ";\n")
        << 0;
    // Neither word is a name the command knows, and without the two options such a header is
    // refused (see refusals_data()). The numbers make it acceptable, and it is still taken for a
    // header and not for a failing row.
    QTest::newRow("columns by number, header of other words")
        << QStringList{"--taille=2", "--poids=1"} << QByteArray("Kilos;Centimetres\n65;170\n")
        << QByteArray("Kilos;Centimetres;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;170;" REFERENCE_170X65 ";\n")
        << 0;
    // The name asked for replaces the known one: the Taille column holds 999, which would fail the
    // limit of 250 cm, and the row is computed from the 170 under Stature.
    QTest::newRow("columns by name, over the known names")
        << QStringList{"--taille", "Stature", "--poids", "masse"}
        << QByteArray("Masse;Taille;Stature\n65;999;170\n")
        << QByteArray("Masse;Taille;Stature;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;999;170;" REFERENCE_170X65 ";\n")
        << 0;
    // Were the first --taille to count, column 9 of a header of two fields would not exist and the
    // file would be refused.
    QTest::newRow("the last of the same option counts")
        << QStringList{"--taille", "9", "--taille", "Stature"}
        << QByteArray("Poids;Stature\n65;170\n")
        << QByteArray("Poids;Stature;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;170;" REFERENCE_170X65 ";\n")
        << 0;
    QTest::newRow("weight by name without regard to case and accents")
        << QStringList{"--poids", "POIDS MESURE"} << QByteArray("Taille;poids mesuré\n170;65\n")
        << "Taille;poids mesuré;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 << 0;
    // Each bad row gets its own message and the reading goes on: the last row is computed like the
    // first. A negative number is well formed and fails on its range, not on its spelling; two
    // zeros get one message of their own instead of two.
    QTest::newRow("bad rows among good ones")
        << QStringList{}
        << QByteArray("170;65\nabc;65\n0;0\n0;65\n10;00\n170\n-5;60\n46341;65\n2147483647;65\n"
                      "170;4294968\n170;201\n251;1\n150;50\n")
        << kHeader + k170x65 +
               "abc;65;;;;;;;Taille : 'abc' n'est pas une valeur entière correcte.\n"
               "0;0;;;;;;;Taille et poids nuls : aucun calcul.\n"
               "0;65;;;;;;;Taille nulle : aucun calcul.\n"
               "10;00;;;;;;;Poids nul : aucun calcul.\n"
               "170;;;;;;;;Poids manquant.\n"
               "-5;60;;;;;;;Taille : -5 cm n'est pas entre 0 et 250 cm.\n"
               "46341;65;;;;;;;Taille : 46341 cm n'est pas entre 0 et 250 cm.\n"
               "2147483647;65;;;;;;;Taille : 2147483647 cm n'est pas entre 0 et 250 cm.\n"
               "170;4294968;;;;;;;Poids : 4294968 kg n'est pas entre 0 et 200 kg.\n"
               "170;201;;;;;;;Poids : 201 kg n'est pas entre 0 et 200 kg.\n"
               "251;1;;;;;;;Taille : 251 cm n'est pas entre 0 et 250 cm.\n" +
               k150x50
        << 1;
    // Zero is recognised by value, with a sign or more digits, and not by its text. "0,0" is the
    // exception: without --decimales it is not a whole number at all, so the message about the
    // option comes before any question of zero.
    QTest::newRow("zero however written, one message naming it")
        << QStringList{} << QByteArray("0;00\n00;65\n+0;65\n-0;65\n170;-0\n170;+00\n0,0;65\n")
        << kHeader + "0;00;;;;;;;Taille et poids nuls : aucun calcul.\n"
                     "00;65;;;;;;;Taille nulle : aucun calcul.\n"
                     "+0;65;;;;;;;Taille nulle : aucun calcul.\n"
                     "-0;65;;;;;;;Taille nulle : aucun calcul.\n"
                     "170;-0;;;;;;;Poids nul : aucun calcul.\n"
                     "170;+00;;;;;;;Poids nul : aucun calcul.\n"
                     "0,0;65;;;;;;;Taille : '0,0' n'est pas un nombre entier : ajoutez l'option "
                     "--decimales pour des valeurs décimales.\n"
        << 1;
    // The message depends on what went wrong. 99999999999 does not fit in 32 bits, yet it is
    // reported as out of range with its digits as written. "170.5" is a decimal number and gets
    // the hint about --decimales; "1m70" is none and does not. A row holding only blanks is blank,
    // not missing two values.
    QTest::newRow("messages that say what to do")
        << QStringList{}
        << QByteArray("Taille;Poids\n;65\n170;\n  ;\t\n99999999999;65\n170;-99999999999999999999\n"
                      "1m70;65\n170.5;65\n")
        << QByteArray("Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      ";65;;;;;;;Taille manquante.\n"
                      "170;;;;;;;;Poids manquant.\n"
                      "  ;\t;;;;;;;\n"
                      "99999999999;65;;;;;;;Taille : 99999999999 cm n'est pas entre 0 et 250 cm.\n"
                      "170;-99999999999999999999;;;;;;;Poids : -99999999999999999999 kg n'est pas "
                      "entre 0 et 200 kg.\n"
                      "1m70;65;;;;;;;Taille : '1m70' n'est pas une valeur entière correcte.\n"
                      "170.5;65;;;;;;;Taille : '170.5' n'est pas un nombre entier : ajoutez "
                      "l'option --decimales pour des valeurs décimales.\n")
        << 1;
    // The bytes are the no-break space U+00A0 and the narrow one U+202F in UTF-8. The literal is
    // split before 65 because a hexadecimal escape takes every hexadecimal digit that follows:
    // "\xA065" would be one escape.
    QTest::newRow("blanks and no-break spaces around a number")
        << QStringList{}
        << QByteArray(" 170 ;\xC2\xA0"
                      "65\xE2\x80\xAF\n\t150\t;50\n")
        << kHeader + " 170 ;\xC2\xA0"
                     "65\xE2\x80\xAF;" REFERENCE_170X65 ";\n\t150\t;50;" REFERENCE_150X50 ";\n"
        << 0;
    // Signs and leading zeros still make numbers, so the line is not taken for a header: the
    // command writes its own above it, and copies "+170" and "065" as they stand.
    QTest::newRow("a first row with a sign and a leading zero is data")
        << QStringList{} << QByteArray("+170;065\n") << kHeader + "+170;065;" REFERENCE_170X65 ";\n"
        << 0;
    // The same pair comes back in another spelling and twice in a row. The results have to be the
    // same each time, while the first two fields follow the spelling of their own row: "170;00"
    // must not come out as the "170;0" before it.
    QTest::newRow("pairs again: written otherwise, failing")
        << QStringList{} << QByteArray("170;65\n+170;065\n250;200\n250;200\n170;0\n170;00\n170;0\n")
        << kHeader + k170x65 +
               "+170;065;" REFERENCE_170X65 ";\n"
               "250;200;32;3,62229683906416;3,73942594810047;3,69930034439213;3,74125789876131;"
               "3,72677996249965;\n"
               "250;200;32;3,62229683906416;3,73942594810047;3,69930034439213;3,74125789876131;"
               "3,72677996249965;\n"
               "170;0;;;;;;;Poids nul : aucun calcul.\n"
               "170;00;;;;;;;Poids nul : aucun calcul.\n"
               "170;0;;;;;;;Poids nul : aucun calcul.\n"
        << 1;
    QTest::newRow("a first row with a leading blank is data")
        << QStringList{} << QByteArray(" 170;65\n150;50\n")
        << kHeader + " 170;65;" REFERENCE_170X65 ";\n" + k150x50 << 0;
    // The first character is the letter l. Taken for a header, the line would cost a row without a
    // message about its typo; as data it gets one, and the next row is computed.
    QTest::newRow("a first row with a typo is data")
        << QStringList{} << QByteArray("l70;65\n150;50\n")
        << kHeader + "l70;65;;;;;;;Taille : 'l70' n'est pas une valeur entière correcte.\n" +
               k150x50
        << 1;
    // Only the first mark belongs to the encoding and is written once, before the header. The
    // second is part of the first field, so that field is no number, and the mark appears again
    // both in the copied field and in the message.
    QTest::newRow("a second byte-order mark is data") << QStringList{}
                                                      << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                    "170;65\n")
                                                      << "\xEF\xBB\xBF" + kHeader +
                                                             "\xEF\xBB\xBF"
                                                             "170;65;;;;;;;Taille : '\xEF\xBB\xBF"
                                                             "170' n'est pas une valeur "
                                                             "entière correcte.\n"
                                                      << 1;
    // The header that the command adds goes after the mark, which has to stay at the very start of
    // the output, and takes the CR LF of the input.
    QTest::newRow("byte-order mark before a first row of data")
        << QStringList{}
        << QByteArray("\xEF\xBB\xBF"
                      "170;65\r\n")
        << QByteArray("\xEF\xBB\xBFtaille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\r\n"
                      "170;65;" REFERENCE_170X65 ";\r\n")
        << 0;
    // Two CRs in a row enclose an empty line, which becomes a blank row. The last row had no line
    // end and gets a CR like the others.
    QTest::newRow("CR line endings")
        << QStringList{} << QByteArray("taille;poids\r170;65\r\r150;50")
        << QByteArray("taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\r"
                      "170;65;" REFERENCE_170X65 ";\r"
                      ";;;;;;;;\r"
                      "150;50;" REFERENCE_150X50 ";\r")
        << 0;
    // 700 rows of 7 bytes make 4900, which puts the NULs beyond the first 4096 bytes, where one
    // would have the input refused as binary (see refusals_data()). A NUL separates nothing:
    // "170@65" is a single field, and the message shows the NUL as \0.
    QTest::newRow("NUL bytes past the first 4 KiB are characters")
        << QStringList{} << withNul(QByteArray("150;50\n").repeated(700) + "170@65\n17@0;65\n")
        << kHeader + k150x50.repeated(700) +
               withNul("170@65;;;;;;;;Taille : '170\\065' n'est pas une valeur entière "
                       "correcte.\n"
                       "17@0;65;;;;;;;Taille : '17\\00' n'est pas une valeur entière "
                       "correcte.\n")
        << 1;
    QTest::newRow("a quote left open to the end")
        << QStringList{} << QByteArray("taille;poids;remarque\n170;65;\"à revoir\n150;50;ok\n")
        << QByteArray("taille;poids;remarque;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\"\"\"à revoir\";;;;;;;Guillemet ouvert à la ligne 2 sans guillemet "
                      "fermant : "
                      "lu comme un caractère.\n"
                      "150;50;ok;" REFERENCE_150X50 ";\n")
        << 1;
    // A closing quote followed by more text makes the whole field plain text, quotes included.
    // This is no error: the field is written back quoted, its inner quotes doubled, and the row is
    // computed.
    QTest::newRow("a quote within a field's text")
        << QStringList{} << QByteArray("170;65;\"Dr\" Martin\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\"\"\"Dr\"\" Martin\";" REFERENCE_170X65 ";\n")
        << 0;
    QTest::newRow("a quote left open until a quoted field")
        << QStringList{}
        << QByteArray("taille;poids;remarque\n170;65;ok\n150;50;\"à revoir\n30;1;\"\"\n"
                      "170;65;\"ok\"\n")
        << QByteArray(
               "taille;poids;remarque;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
               "170;65;ok;" REFERENCE_170X65 ";\n"
               "150;50;\"\"\"à revoir\";;;;;;;Guillemet ouvert à la ligne 3 sans guillemet "
               "fermant : lu comme un caractère.\n"
               "30;1;\"\";11,1111111111111;0,092370934291712;0,0845811513313303;0,0988763685303656;"
               "0,0934353380086231;0,0912870929175277;\n"
               "170;65;\"ok\";" REFERENCE_170X65 ";\n")
        << 1;
    QTest::newRow("a line longer than the limit")
        << QStringList{} << "170;65\n" + QByteArray(1100000, '9') + ";65\n150;50\n"
        << kHeader + k170x65 + ";;;;;;;;Ligne 2 de plus de 1048576 octets : non lue.\n" + k150x50
        << 1;
    // "Taille" and "Poids" are recognised by their first word, whatever follows them. The leading
    // zeros of 00123 stay, because columns that are not computed from are copied as text.
    QTest::newRow("the first word names the column, a qualifier after it")
        << QStringList{}
        << QByteArray("IPP;Âge;Taille debout (cm);Poids actuel (kg)\n00123;45;170;65\n")
        << QByteArray("IPP;Âge;Taille debout (cm);Poids actuel (kg);imc;boyd;dubois;gehan;haycock;"
                      "mosteller;erreur\n00123;45;") +
               k170x65
        << 0;
    QTest::newRow("ht and wt")
        << QStringList{} << QByteArray("Ht (cm);Wt (kg)\n170;65\n")
        << "Ht (cm);Wt (kg);imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 << 0;
    QTest::newRow("qualifiers: patient, à l'admission, a dash before the unit")
        << QStringList{} << QByteArray("N°;Poids à l'admission (kg);Taille patient\n1;65;170\n")
        << QByteArray("N°;Poids à l'admission (kg);Taille patient;imc;boyd;dubois;gehan;haycock;"
                      "mosteller;erreur\n1;65;170;" REFERENCE_170X65 ";\n")
        << 0;
    QTest::newRow("a dash before the unit")
        << QStringList{} << QByteArray("Taille - cm;Poids - kg\n170;65\n")
        << "Taille - cm;Poids - kg;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 << 0;
    // The tolerance for qualifiers holds for names given as options too: "masse" finds "Masse
    // mesurée (kg)" and "Stature" finds "Stature debout".
    QTest::newRow("a name asked for, with a qualifier in the file")
        << QStringList{"--taille", "Stature", "--poids", "masse"}
        << QByteArray("Masse mesurée (kg);Stature debout\n65;170\n")
        << QByteArray("Masse mesurée (kg);Stature debout;imc;boyd;dubois;gehan;haycock;mosteller;"
                      "erreur\n65;170;" REFERENCE_170X65 ";\n")
        << 0;
    // The same input without --entete is refused in refusals_data(), with a message that suggests
    // this very option.
    QTest::newRow("a title line above the header, --entete")
        << QStringList{"--entete", "2"}
        << QByteArray("Liste des patients - Pédiatrie;;;;\nNom;Prénom;Taille;Poids;Service\n"
                      "A;B;150;50;x\n")
        << QByteArray("Liste des patients - Pédiatrie;;;;;;;;;;;\n"
                      "Nom;Prénom;Taille;Poids;Service;imc;boyd;dubois;gehan;haycock;mosteller;"
                      "erreur\nA;B;150;50;x;" REFERENCE_150X50 ";\n")
        << 0;
    // The unquoted semicolon in "Oncologie; HDJ" shifts the fields by one, so the Taille column
    // would hold " HDJ". A row with too many fields is therefore not computed at all; it keeps its
    // five fields, and the message follows six empty results.
    QTest::newRow("a row wider than the header")
        << QStringList{}
        << QByteArray("Nom;Service;Taille;Poids\nDUPONT;Oncologie; HDJ;170;65\nMARTIN;HDJ;150;50\n")
        << QByteArray("Nom;Service;Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "DUPONT;Oncologie; HDJ;170;65;;;;;;;Ligne de 5 champs pour 4 dans "
                      "l'en-tête.\n"
                      "MARTIN;HDJ;150;50;" REFERENCE_150X50 ";\n")
        << 1;
    // With no header, the first row sets the expected width, and the message refers to that row.
    QTest::newRow("a row wider than the first row, no header")
        << QStringList{} << QByteArray("170;65\n150;50;x\n")
        << kHeader + k170x65 + "150;50;x;;;;;;;Ligne de 3 champs pour 2 dans la première ligne.\n"
        << 1;
    // When the columns are given by number, "1m70;65kg" is kept as a row that fails, under a
    // header the command adds, whereas "Kilos;Centimetres" further up was taken for a header. No
    // row may vanish into the header line.
    QTest::newRow("columns by number, a first row not whole numbers stays a row")
        << QStringList{"--taille", "1", "--poids", "2"}
        << QByteArray("1m70;65kg\n170.5;65.2\n150;50\n")
        << kHeader +
               "1m70;65kg;;;;;;;Taille : '1m70' n'est pas une valeur entière correcte.\n"
               "170.5;65.2;;;;;;;Taille : '170.5' n'est pas un nombre entier : ajoutez "
               "l'option --decimales pour des valeurs décimales.\n" +
               k150x50
        << 1;
    // Quotes that the fields do not need are kept all the same, on the header and on the rows, so
    // that the copied columns match the input byte for byte.
    QTest::newRow("quotes of a quote-all-text export kept")
        << QStringList{}
        << QByteArray("\"IPP\";\"Nom\";\"Taille\";\"Poids\"\n\"00948775\";\"D'ALMEIDA\";170;65\n")
        << QByteArray("\"IPP\";\"Nom\";\"Taille\";\"Poids\";imc;boyd;dubois;gehan;haycock;"
                      "mosteller;erreur\n\"00948775\";\"D'ALMEIDA\";") +
               k170x65
        << 0;
    // Split at its comma, this header would give "NOM" and one long second field, with no column
    // for height or weight. The semicolon, which makes both names appear, has to win although the
    // comma comes first.
    QTest::newRow("a comma before the first semicolon")
        << QStringList{}
        << QByteArray("NOM, Prénom;N° dossier;Taille (cm);Poids (kg)\nDUPONT, Jean;12;170;65\n")
        << QByteArray("NOM, Prénom;N° dossier;Taille (cm);Poids (kg);imc;boyd;dubois;gehan;"
                      "haycock;mosteller;erreur\nDUPONT, Jean;12;") +
               k170x65
        << 0;
    // There are as many semicolons as commas here. Split at the semicolons, the first field would
    // be 170,65,"a, which is no number; the commas leave 170 and 65 in the first two fields.
    QTest::newRow("a data line: the separator that leaves the height and the weight numbers")
        << QStringList{} << QByteArray("170,65,\"a;b;c\"\n")
        << QByteArray("taille,poids,,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "170,65,\"a;b;c\"," +
                      kQuoted170x65 + ",\n")
        << 0;
    // The comma gives "1" and "b;c", the semicolon "1,b" and "c": two fields each, and neither
    // split yields two numbers. The tie goes to the semicolon, as the '1,b' in the message shows.
    QTest::newRow("otherwise the one that splits it most, ties to the semicolon")
        << QStringList{} << QByteArray("1,b;c\n")
        << kHeader + "1,b;c;;;;;;;Taille : '1,b' n'est pas une valeur entière correcte.\n"
        << 1;
    QTest::newRow("--separateur")
        << QStringList{"--separateur", ","} << QByteArray("170,65,\"a;b\"\n")
        << QByteArray("taille,poids,,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "170,65,\"a;b\"," +
                      kQuoted170x65 + ",\n")
        << 0;
    // The tab is given as the word "tab". Once it is chosen, "a;b;c" is one field, so the numbers
    // stand in columns 2 and 3.
    QTest::newRow("--separateur tab")
        << QStringList{"--separateur=tab", "--taille", "2", "--poids", "3"}
        << QByteArray("a;b;c\t170\t65\n")
        << QByteArray("\ttaille\tpoids\timc\tboyd\tdubois\tgehan\thaycock\tmosteller\terreur\n"
                      "a;b;c\t170\t65\t" +
                      QByteArray(REFERENCE_170X65).replace(';', '\t') + "\t\n")
        << 0;
    // Split at the commas, the second field would be "0;65", not a number. The semicolon leaves
    // 170,0 and 65,0, which --decimales accepts.
    QTest::newRow("a data line: the separator that leaves numbers, not the decimal comma")
        << QStringList{"--decimales"} << QByteArray("170,0;65,0\n")
        << kHeader + "170,0;65,0;" REFERENCE_170X65 ";\n"
        << 0;
    // The option must not change a single digit for whole numbers: the first two rows are compared
    // with the same text as without it, and 170,0 gives the results of 170.
    QTest::newRow("whole numbers with --decimales, byte for byte")
        << QStringList{"--decimales"} << QByteArray("170;65\n150;50\n170,0;65\n")
        << kHeader + k170x65 + k150x50 + "170,0;65;" REFERENCE_170X65 ";\n"
        << 0;
    // 250,01 is just outside and refused, while 250,0 and 200,00 equal the limits and are
    // computed. The messages repeat each number with the comma or the point it was written with.
    QTest::newRow("decimals beyond the limits")
        << QStringList{"--decimales"} << QByteArray("250,01;65\n170;200.5\n-0,5;65\n250,0;200,00\n")
        << kHeader + "250,01;65;;;;;;;Taille : 250,01 cm n'est pas entre 0 et 250 cm.\n"
                     "170;200.5;;;;;;;Poids : 200.5 kg n'est pas entre 0 et 200 kg.\n"
                     "-0,5;65;;;;;;;Taille : -0,5 cm n'est pas entre 0 et 250 cm.\n"
                     "250,0;200,00;32;3,62229683906416;3,73942594810047;3,69930034439213;"
                     "3,74125789876131;3,72677996249965;\n"
        << 1;
    // No input at all is no error: the output is the header alone, with status 0.
    QTest::newRow("empty input") << QStringList{} << QByteArray() << kHeader << 0;
    QTest::newRow("header only")
        << QStringList{} << QByteArray("taille;poids\r\n")
        << QByteArray("taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\r\n") << 0;
}

void TestCalcul::rows()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, code);
    const Output s = runCommand(arguments, input);
    QCOMPARE(s.code, code);
    // For a stopped run only the presence of a message is checked here; its exact text is the
    // matter of refusals() and twoNumbers(). The output field of such a row in the table is not
    // compared.
    if (code == 2)
        QVERIFY(!s.errors.isEmpty());
    else
        QCOMPARE(s.output, output);
}

// The message column holds only the part after the name of the input and before the final full
// stop; refusals() adds both.
void TestCalcul::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    // "Centimètres" and "Kilos" are units, not names of a height or a weight, so the command asks
    // instead of guessing. The message quotes the fields it found.
    QTest::newRow("a header of other names")
        << QStringList{} << QByteArray("Patient;Centimètres;Kilos\nDUPONT;170;65\n")
        << QByteArray("la première ligne est un en-tête qui ne nomme ni la taille ni le poids : "
                      "« Patient », « Centimètres », « Kilos » ; nommez les colonnes « Taille (cm) "
                      "» et « Poids (kg) », ou choisissez-les avec --taille et --poids (numéro ou "
                      "nom de colonne)");
    QTest::newRow("a header naming the height only")
        << QStringList{} << QByteArray("Nom;Taille;Kilos\nDUPONT;170;65\n")
        << QByteArray("la première ligne est un en-tête qui ne nomme pas le poids : « Nom », "
                      "« Taille », « Kilos » ; nommez les colonnes « Taille (cm) » et « Poids (kg) "
                      "», ou choisissez-les avec --taille et --poids (numéro ou nom de colonne)");
    QTest::newRow("a title line above the header")
        << QStringList{}
        << QByteArray("Liste des patients - Pédiatrie;;;;\nNom;Prénom;Taille;Poids;Service\n"
                      "A;B;150;50;x\n")
        << QByteArray(
               "la première ligne est un en-tête qui ne nomme ni la taille ni le poids : "
               "« Liste des patients - Pédiatrie », «  », «  », «  », «  » ; nommez les "
               "colonnes « Taille (cm) » et « Poids (kg) », ou choisissez-les avec --taille "
               "et --poids (numéro ou nom de colonne) ; la ligne 2 nomme les deux colonnes : "
               "indiquez-la avec --entete 2");
    // With semicolons this header would do. The option is not overruled: at tabs the line is one
    // single field, and the message shows it whole, so that the wrong separator can be seen.
    QTest::newRow("--separateur honoured over the one that would name the columns")
        << QStringList{"--separateur", "tab"} << QByteArray("Nom;Taille;Poids\nA;170;65\n")
        << QByteArray("la première ligne est un en-tête qui ne nomme ni la taille ni le poids : "
                      "« Nom;Taille;Poids » ; nommez les colonnes « Taille (cm) » et « Poids (kg) "
                      "», ou choisissez-les avec --taille et --poids (numéro ou nom de colonne)");
    QTest::newRow("--entete on a line of data")
        << QStringList{"--entete", "2"} << QByteArray("Titre\n170;65\n")
        << QByteArray("la ligne 2 (--entete) n'est pas un en-tête : « 170 », « 65 »");
    // The unit in the header is checked before any row is read: one message for the file instead
    // of one in every row, where 1,70 is no whole number.
    QTest::newRow("height in metres")
        << QStringList{} << QByteArray("Taille (m);Poids\n1,70;65\n")
        << QByteArray("la colonne « Taille (m) » donne la taille en « m » : il faut des "
                      "centimètres (cm) ; convertissez la colonne avant le calcul");
    // 143 lies between 0 and 200, so the limits would not catch it: the pounds would be computed
    // as kilograms, more than twice the real 65. Only the unit in the header tells.
    QTest::newRow("weight in pounds")
        << QStringList{} << QByteArray("Height (cm);Weight (lb)\n170;143\n")
        << QByteArray("la colonne « Weight (lb) » donne le poids en « lb » : il faut des "
                      "kilogrammes (kg) ; convertissez la colonne avant le calcul");
    QTest::newRow("height in millimetres")
        << QStringList{} << QByteArray("Taille (mm);Poids\n1700;65\n")
        << QByteArray("la colonne « Taille (mm) » donne la taille en « mm » : il faut des "
                      "centimètres (cm) ; convertissez la colonne avant le calcul");
    // A column chosen by name goes through the same check of its unit as one found by itself.
    QTest::newRow("weight in grams, a name asked for")
        << QStringList{"--poids", "Poids bébé"} << QByteArray("Taille;Poids bébé (g)\n50;3450\n")
        << QByteArray("la colonne « Poids bébé (g) » donne le poids en « g » : il faut des "
                      "kilogrammes (kg) ; convertissez la colonne avant le calcul");
    // The file does have a Taille column, but it is not used in place of the one asked for.
    QTest::newRow("a name not in the header")
        << QStringList{"--taille", "Stature"} << QByteArray("Taille;Poids\n170;65\n")
        << QByteArray("colonne « Stature » (la taille) introuvable ; champs de l'en-tête : "
                      "« Taille », « Poids »");
    QTest::newRow("a name and no header")
        << QStringList{"--poids", "Masse"} << QByteArray("170;65\n")
        << QByteArray("colonne « Masse » (le poids) introuvable : la première ligne n'est pas un "
                      "en-tête : « 170 », « 65 »");
    QTest::newRow("a number past the first row")
        << QStringList{"--poids", "3"} << QByteArray("170;65\n")
        << QByteArray("colonne 3 (le poids) introuvable : la première ligne a 2 champs : « 170 », "
                      "« 65 »");
    // Either column could be meant, so neither is taken. The numbers in the list are those that
    // --taille accepts.
    QTest::newRow("two height columns")
        << QStringList{} << QByteArray("Taille;Height (cm);Poids\n170;170;65\n")
        << QByteArray("plusieurs colonnes pour la taille dans l'en-tête : 1 « Taille », 2 "
                      "« Height (cm) » ; choisissez-en une avec --taille");
    // The escape and bell characters come from the file and would act on the terminal that shows
    // the message; they have to appear as \x1b and \x07 in plain characters.
    QTest::newRow("control characters shown escaped")
        << QStringList{} << QByteArray("Nom\x1b[2J;\x07Kilos\r\n")
        << QByteArray("la première ligne est un en-tête qui ne nomme ni la taille ni le poids : "
                      "« Nom\\x1b[2J », « \\x07Kilos » ; nommez les colonnes « Taille (cm) » et "
                      "« Poids (kg) », ou choisissez-les avec --taille et --poids (numéro ou nom "
                      "de colonne)");
    // This input and the next both begin with PK and are told apart by the text further in. Their
    // messages begin with " est", on which refusals() relies to leave out the colon.
    QTest::newRow("xlsx")
        << QStringList{}
        << bytesOf("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00[Content_Types].xml")
        << QByteArray(" est un classeur (xlsx) : enregistrez-le au format CSV");
    QTest::newRow("ods") << QStringList{}
                         << bytesOf("PK\x03\x04\x14\x00\x00\x08\x00\x00mimetypeapplication/"
                                    "vnd.oasis.opendocument.spreadsheetPK")
                         << QByteArray(" est un classeur (ods) : enregistrez-le au format CSV");
    QTest::newRow("xls") << QStringList{}
                         << bytesOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x00")
                         << QByteArray(" est un classeur (xls) : enregistrez-le au format CSV");
    // The NULs start at the eighth byte. The same byte after 4900 others is only a bad character,
    // as rows_data() checks.
    QTest::newRow("a NUL in the first 4 KiB")
        << QStringList{} << withNul("170;65\n@@@\n")
        << QByteArray(" est un fichier binaire : enregistrez-le au format CSV");
}

// The command stops before writing anything: status 2 and one message naming the input.
void TestCalcul::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    const Output s = runCommand(arguments, input);
    QCOMPARE(s.code, 2);
    // Not even the header line may be out: whoever sends the output to a file must not take a
    // refused input for an empty one.
    QCOMPARE(s.output, QByteArray());
    // A file that is no CSV "est" something; the others say what is wrong after a colon.
    const QByteArray after = message.startsWith(" est") ? message : " : " + message;
    // The whole error stream is compared, so a second message or a summary line after the refusal
    // would fail the case too.
    QCOMPARE(s.errors, "mensolin-calcul : « entrée standard »" + after + ".\n");
}

// A quote that does not close within the line limit is taken as a plain character there too,
// and every row after it is read, however many there are.
void TestCalcul::openQuotePastTheLineLimit()
{
    QByteArray input = "170;65;\"à revoir\n";
    // 150000 rows of 8 bytes come to 1200000, more than the limit of 1048576. The search for the
    // closing quote thus has to be given up before the end of the input, and the rows it went over
    // have to be read again as rows.
    for (int i = 0; i < 150000; ++i)
        input += "150;50;\n"; // 1.2 MB
    const Output s = runCommand({}, input);
    QCOMPARE(s.code, 1);
    QVERIFY(s.output.startsWith("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                                "170;65;\"\"\"à revoir\";;;;;;;Guillemet ouvert à la ligne 1 sans "
                                "guillemet fermant : lu comme un caractère.\n"
                                "150;50;;" REFERENCE_150X50 ";\n"));
    QCOMPARE(s.output.count("150;50;;" REFERENCE_150X50 ";\n"), 150000);
    // The header, the row with the quote and the 150000 others: no row is lost, doubled or added.
    QCOMPARE(s.output.count('\n'), 150002);
}

// Two rows, then a line without end, with hardly more address space than two rows need: the
// line cannot be held, and the rows before it come out whole with a message and status 2.
void TestCalcul::memoryRunsOut()
{
#ifdef MENSOLIN_SANITIZED
    QSKIP("the sanitizers reserve far more address space than any limit leaves");
#else
    // qemu-user keeps the emulated program's memory in its own address space and applies no
    // RLIMIT_AS to it: no limit would ever be reached.
    if (qEnvironmentVariableIsSet("MENSOLIN_EMULATOR"))
        QSKIP("run by an emulator (MENSOLIN_EMULATOR), which does not apply RLIMIT_AS");
    const QByteArray twoRows = "taille;poids\n170;65\n150;50\n";
    // The least address space, to 64 KiB, in which the two rows are computed.
    rlim_t enough = 64 << 20;
    // The upper end of the search has to work before it starts; otherwise the halving below would
    // settle on a limit that was never seen to suffice.
    QCOMPARE(runCommand({}, twoRows, enough).code, 0);
    rlim_t notEnough = 1 << 20;
    // Halving between a limit that works and one taken as too small. The gap of 63 MiB falls to 64
    // KiB or less after ten runs, and "enough" stays a limit with which the two rows were
    // computed.
    while (enough - notEnough > (64 << 10)) {
        // The next line assigns to whichever bound the run decides on: a success lowers "enough",
        // a failure raises "notEnough".
        const rlim_t middle = (enough + notEnough) / 2;
        (runCommand({}, twoRows, middle).code == 0 ? enough : notEnough) = middle;
    }
    // 256 KiB above the minimum leaves some room for the rows but less than the 1 MiB a line may
    // have, so the endless line runs into the memory limit and not into the message about lines
    // that are too long.
    const Output s = runCommand({}, twoRows, enough + (256 << 10), true);
    QCOMPARE(s.code, 2);
    // The input's header has the same names as the one the command would write itself, which is
    // why kHeader fits here. No part of the endless line may show.
    QCOMPARE(s.output, kHeader + k170x65 + k150x50);
    QCOMPARE(s.errors, QByteArray("mensolin-calcul : mémoire insuffisante, lecture arrêtée ; les "
                                  "lignes écrites sont complètes.\n"));
#endif
}

// "files" holds the contents of each file in the order of the arguments. In "errors", @2 stands
// for the path of the second file, known only once layouts() has made its folder.
void TestCalcul::layouts_data()
{
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<int>("code");

    // The first file sets the columns and the separator of the output. The second is matched by
    // name, so "50,B,150" comes out as B;150;50; the third has no header and, at the same width,
    // is taken to be in the first file's order.
    QTest::newRow("columns in another order, taken by name")
        << QList<QByteArray>{"Nom;Taille;Poids\nA;170;65\n", "poids,NOM,taille\n50,B,150\n",
                             "B;150;50\n"}
        << QByteArray("Nom;Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "A;" +
                      k170x65 + "B;" + k150x50 + "B;" + k150x50)
        << QByteArray() << 0;
    // Only the width has to agree, not the separator: the tab of the second file becomes the
    // semicolon of the first.
    QTest::newRow("without headers, the same width")
        << QList<QByteArray>{"170;65\n", "150\t50\n"} << kHeader + k170x65 + k150x50 << QByteArray()
        << 0;
    // The end of a file ends its last row. Run together, the two would give "170;65150;50".
    QTest::newRow("files of one row each, no line end")
        << QList<QByteArray>{"170;65", "150;50"} << kHeader + k170x65 + k150x50 << QByteArray()
        << 0;
    // The second file lacks the Nom column and stops the run. The two after it differ as well, but
    // only the first mismatch is reported, and the rows already written stay.
    QTest::newRow("four layouts: stopped at the second, the first written")
        << QList<QByteArray>{"Nom;Taille;Poids\nA;170;65\n", "Poids;Taille\n65;170\n", "170;65\n",
                             "x;y;Taille;Poids;z\n;;170;65;\n"}
        << QByteArray("Nom;Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\nA;" +
                      k170x65)
        << QByteArray(
               "mensolin-calcul : « @2 » : sa disposition (en-tête « Poids », « Taille ») "
               "n'est pas celle du premier fichier (en-tête « Nom », « Taille », « Poids ») "
               "; les fichiers d'une exécution ont les mêmes colonnes : traitez-le à part.\n")
        << 2;
    // Both files have two columns, but the first gave no names to match the second's against, so
    // the command does not assume that they mean the same.
    QTest::newRow("a header after a file without one")
        << QList<QByteArray>{"170;65\n", "Taille;Poids\n150;50\n"} << kHeader + k170x65
        << QByteArray("mensolin-calcul : « @2 » : sa disposition (en-tête « Taille », « Poids ») "
                      "n'est pas celle du premier fichier (sans en-tête, 2 champs par ligne) ; les "
                      "fichiers d'une exécution ont les mêmes colonnes : traitez-le à part.\n")
        << 2;
    QTest::newRow("without a header, another width")
        << QList<QByteArray>{"Taille;Poids\n170;65\n", "150;50;x\n"}
        << "Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65
        << QByteArray("mensolin-calcul : « @2 » : sa disposition (sans en-tête, 3 champs par "
                      "ligne) n'est pas celle du premier fichier (en-tête « Taille », « Poids ») ; "
                      "les fichiers d'une exécution ont les mêmes colonnes : traitez-le à part.\n")
        << 2;
}

// Files read in one run, each named @1, @2... in the messages.
void TestCalcul::layouts()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    QFETCH(int, code);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList names;
    for (const QByteArray &contents : files) {
        // The size is read before the name is added, so the first file is 1.csv, the same number
        // as its @1.
        names << dir.filePath(QString::number(names.size() + 1) + ".csv");
        // The file object ends with each pass of the loop, which closes it and puts its contents
        // on disk before the command is started.
        QFile f(names.last());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    const Output s = runCommand(names);
    QCOMPARE(s.code, code);
    QCOMPARE(s.output, output);
    QByteArray expected = errors;
    // This serves up to nine files: with a tenth, replacing @1 would also hit the beginning of
    // @10.
    for (qsizetype i = 0; i < names.size(); ++i)
        expected.replace("@" + QByteArray::number(i + 1), names[i].toUtf8());
    QCOMPARE(s.errors, expected);
}

// Literals are cut after an escape such as \xe9 when a letter from a to f follows, since the
// compiler would otherwise read that letter as part of the escape.
void TestCalcul::encodings_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // Windows-1252: é is E9, è E8, the ellipsis of the messages' lists 85.
    QTest::newRow("Windows-1252")
        << QByteArray("Nom;Pr\xe9nom;Taille;Poids\r\nL\xe9"
                      "a;Ren\xe9"
                      "e;abc;65\r\nX;Y;170;65\r\n")
        << QByteArray("Nom;Pr\xe9nom;Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;"
                      "erreur\r\nL\xe9"
                      "a;Ren\xe9"
                      "e;abc;65;;;;;;;Taille : 'abc' n'est pas une valeur "
                      "enti\xe8re correcte.\r\nX;Y;" +
                      QByteArray(k170x65).replace("\n", "\r\n"));
    // 140000 bytes of plain ASCII, valid in either encoding, come before the first byte that is
    // not UTF-8. Given as a file, the input is still recognised, and the message for that row has
    // its è as the single byte E8.
    QTest::newRow("Windows-1252 far down in a UTF-8 looking file")
        << QByteArray("150;50\n").repeated(20000) + "Ren\xe9"
                                                    "e;65\n"
        << kHeader + k150x50.repeated(20000) +
               "Ren\xe9"
               "e;65;;;;;;;Taille : 'Ren\xe9"
               "e' n'est pas une valeur enti\xe8re "
               "correcte.\n";
    // The first five bytes have no character in Windows-1252. Decoding them and encoding them
    // again could replace them, so the field has to come out as the bytes that went in.
    QTest::newRow("Windows-1252's unassigned bytes kept")
        << QByteArray("170;65;\x81\x8d\x8f\x90\x9d\x80\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\x81\x8d\x8f\x90\x9d\x80;" REFERENCE_170X65 ";\n");
    // The emoji lies beyond the 16-bit range and takes two units in UTF-16, which must stay
    // together and in order. The last row fails, so a message has to be written in UTF-16 too.
    const QString text =
        QString::fromUtf8("Prénom\tTaille\tPoids\r\nLéa 😀\t170\t65\r\nÉ\t-1\t65\r\n");
    const QString computed = QString::fromUtf8(
        "Prénom\tTaille\tPoids\timc\tboyd\tdubois\tgehan\thaycock\tmosteller\terreur\r\n"
        "Léa 😀\t170\t65\t" +
        QByteArray(REFERENCE_170X65).replace(';', '\t') +
        "\t\r\nÉ\t-1\t65\t\t\t\t\t\t\tTaille : -1 cm n'est pas entre 0 et 250 cm.\r\n");
    for (const auto order : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encode(order, QStringConverter::Flag::WriteBom);
        // A QStringEncoder writes the byte-order mark only at the start of its stream. The
        // expected output needs a mark of its own, hence a second encoder.
        QStringEncoder again(order, QStringConverter::Flag::WriteBom);
        QTest::newRow(order == QStringConverter::Utf16LE ? "UTF-16, little end first"
                                                         : "UTF-16, big end first")
            << QByteArray(encode(text)) << QByteArray(again(computed));
    }
}

// The output in the input's encoding, the messages of the "erreur" column too.
void TestCalcul::encodings()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath("export.csv"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(input);
    // The file object lives on to the end of the test, so it has to be closed here for the command
    // to find the whole contents.
    f.close();
    const Output s = runCommand({f.fileName()});
    // Some of the inputs contain a failing row and some do not, so 0 and 1 are both right; a 2
    // would mean that the encoding was not accepted, and the error text is shown.
    QVERIFY2(s.code == 0 || s.code == 1, s.errors.constData());
    QCOMPARE(s.output, output);
    const Output piped = runCommand({}, input); // the same judged from the first chunk
    // Through a pipe the encoding has to be settled on the first bytes, before the rest has
    // arrived. The input of 140000 bytes looks like UTF-8 for longer than that, so its piped
    // output is not compared.
    if (input.size() < (1 << 16))
        QCOMPARE(piped.output, output);
}

void TestCalcul::unreadableFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath("a.csv");
    QFile fa(a);
    QVERIFY(fa.open(QIODevice::WriteOnly));
    fa.write("170;65\n");
    fa.close();
    const QString absent = dir.filePath("absent.csv");
    // The same good file stands before and after the missing one, so the output shows whether the
    // command stops there or passes over it.
    const Output s = runCommand({a, absent, a});
    QCOMPARE(s.code, 2);
    QCOMPARE(s.output, kHeader + k170x65); // the rows before stay written, none after
    QVERIFY2(s.errors.contains(absent.toUtf8()), s.errors.constData());
    // The reason is compared with the C library's own text for the error, not with a wording fixed
    // here.
    QVERIFY2(s.errors.contains(std::strerror(ENOENT)), s.errors.constData());

    // A folder is there but cannot be read as a file. As it is the first input, there is no header
    // yet and nothing may be written.
    const Output folder = runCommand({dir.path()});
    QCOMPARE(folder.code, 2);
    QCOMPARE(folder.output, QByteArray());
    QVERIFY2(folder.errors.contains(std::strerror(EISDIR)), folder.errors.constData());
}

// The argument at fault has to be the first of each list: usageErrors() looks for it in the
// message.
void TestCalcul::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown long option") << QStringList{"--virgule"};
    QTest::newRow("unknown short option") << QStringList{"-p", "170", "65"};
    // A near miss must not pass as --taille; the column would be chosen by an option nobody wrote.
    QTest::newRow("option like a column option") << QStringList{"--tailles", "3"};
    QTest::newRow("column option without its column") << QStringList{"--taille"};
    QTest::newRow("column number zero") << QStringList{"--poids", "0"};
    QTest::newRow("column name empty") << QStringList{"--poids", ""};
}

void TestCalcul::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Output s = runCommand(arguments);
    QCOMPARE(s.code, 2);
    QCOMPARE(s.output, QByteArray());
    QVERIFY2(s.errors.contains(arguments.first().toUtf8()), s.errors.constData());
}

void TestCalcul::twoNumbers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("code");

    // Arguments get the same treatment as fields of a file: blanks and no-break spaces are passed
    // over when reading the number and kept in the output.
    QTest::newRow("blanks around") << QStringList{" 170 ", "\xC2\xA0"
                                                           "65"}
                                   << kHeader + " 170 ;\xC2\xA0"
                                                "65;" REFERENCE_170X65 ";\n"
                                   << 0;
    // The comma belongs to the number here and separates nothing. The pair is still taken as two
    // numbers and not as file names, and the row says which option is needed.
    QTest::newRow("a decimal weight without --decimales")
        << QStringList{"170", "65,5"}
        << kHeader + "170;65,5;;;;;;;Poids : '65,5' n'est pas un nombre entier : ajoutez l'option "
                     "--decimales pour des valeurs décimales.\n"
        << 1;
    QTest::newRow("a zero height")
        << QStringList{"00", "65"} << kHeader + "00;65;;;;;;;Taille nulle : aucun calcul.\n"
        << 1;
    // Thirty digits fit in no built-in integer type. The message repeats them as written, so the
    // value is judged out of range without being cut or wrapped.
    QTest::newRow("beyond the limits, however long")
        << QStringList{"170", "123456789012345678901234567890"}
        << kHeader + "170;123456789012345678901234567890;;;;;;;Poids : "
                     "123456789012345678901234567890 kg n'est pas entre 0 et 200 kg.\n"
        << 1;
    // Two numbers have neither columns nor a header line, so these options could have no effect;
    // they are refused instead of ignored. The next test function expects the words "avec deux
    // nombres" in the message.
    QTest::newRow("column options refused")
        << QStringList{"--taille", "2", "170", "65"} << QByteArray() << 2;
    QTest::newRow("--entete refused")
        << QStringList{"--entete=2", "170", "65"} << QByteArray() << 2;
}

void TestCalcul::twoNumbers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(int, code);
    const Output s = runCommand(arguments);
    QCOMPARE(s.code, code);
    QCOMPARE(s.output, output);
    if (code == 2)
        QVERIFY2(s.errors.contains("avec deux nombres"), s.errors.constData());
}

namespace {

// The results of a height and a weight in decimals, each step written out on MPFR at 64 bits
// (the chain the core documents), each result rounded to a double, then its text.
QByteArray chainResults(const char *taille, const char *poids)
{
    // Owns one MPFR value: set up with a 64-bit significand, released at the end of its scope.
    // Numbers are passed by reference only; a plain copy would share the memory and release it
    // twice.
    struct Number {
        mpfr_t x;
        Number() { mpfr_init2(x, 64); }
        // The value is read from decimal text, so 0.7285 or 70.5 is rounded once, to 64 bits. As a
        // C++ double it would already have lost bits before reaching MPFR. The text needs a point,
        // not a comma.
        explicit Number(const char *decimal) : Number() { mpfr_set_str(x, decimal, 10, MPFR_RNDN); }
        ~Number() { mpfr_clear(x); }
    };
    // The result goes into the last parameter, unlike MPFR's own order, where it comes first.
    // Every step rounds to nearest, and each rounding is part of the expected value.
    const auto mul = [](const Number &a, const Number &b, Number &r) {
        mpfr_mul(r.x, a.x, b.x, MPFR_RNDN);
    };
    // b^e as exp(e ln b)
    const auto power = [&](const Number &b, const Number &e, Number &r) {
        // The logarithm, the product and the exponential are each rounded to 64 bits. mpfr_pow
        // would round only once and might differ in the last bits from the chain that is to be
        // matched.
        Number l, p;
        mpfr_log(l.x, b.x, MPFR_RNDN);
        mul(e, l, p);
        mpfr_exp(r.x, p.x, MPFR_RNDN);
    };
    const Number h(taille), w(poids);
    Number hh, t, imc, grams, lg, e, ge, boydW, boydH, boyd;
    // imc is the weight over h²/10000: for 170 cm and 65 kg, 28900 / 10000 = 2.89, then 65 / 2.89
    // = 22.49. Squaring first and dividing afterwards fixes where the roundings fall.
    mul(h, h, hh);
    mpfr_div(t.x, hh.x, Number("10000").x, MPFR_RNDN);
    mpfr_div(imc.x, w.x, t.x, MPFR_RNDN);
    // boyd takes the weight in grams, and its exponent depends on that weight: 0.7285 - 0.0188 x
    // log10(grams). For 65 kg the logarithm is 4.813 and the exponent about 0.638.
    mul(w, Number("1000"), grams);
    mpfr_log10(lg.x, grams.x, MPFR_RNDN);
    Number slope;
    mul(lg, Number("0.0188"), slope);
    mpfr_sub(e.x, Number("0.7285").x, slope.x, MPFR_RNDN);
    power(grams, e, ge);
    mul(ge, Number("0.0003207"), boydW);
    power(h, Number("0.3"), boydH);
    mul(boydH, boydW, boyd);
    Number metres, dh, dt, dw, dubois;
    // dubois is the one result here that takes the height in metres; its coefficient 0.20247 holds
    // only for that unit. 170 cm enters as 1.7.
    mpfr_div(metres.x, h.x, Number("100").x, MPFR_RNDN);
    power(metres, Number("0.725"), dh);
    mul(dh, Number("0.20247"), dt);
    power(w, Number("0.425"), dw);
    mul(dw, dt, dubois);
    Number gh, gt, gw, gehan, yh, yt, yw, haycock;
    // gehan and haycock have the same form, height in centimetres and weight in kilograms each to
    // a power. The height's power is multiplied by the coefficient first, then by the weight's
    // power.
    power(h, Number("0.42246"), gh);
    mul(gh, Number("0.0235"), gt);
    power(w, Number("0.51456"), gw);
    mul(gw, gt, gehan);
    power(h, Number("0.3964"), yh);
    mul(yh, Number("0.024265"), yt);
    power(w, Number("0.5378"), yw);
    mul(yw, yt, haycock);
    Number hw, q, mosteller;
    // The square root is taken as the power 0.5, through logarithm and exponential like the
    // others. For 170 and 65: 11050 / 3600 = 3.069, whose root is 1.752.
    mul(h, w, hw);
    mpfr_div(q.x, hw.x, Number("3600").x, MPFR_RNDN);
    power(q, Number("0.5"), mosteller);
    QByteArray texts;
    // The order is that of the output's columns. Each value becomes a double only here, at the
    // very end, and its text comes from the core's own function: this check is independent for the
    // arithmetic, not for the way numbers are written.
    for (const Number *n : {&imc, &boyd, &dubois, &gehan, &haycock, &mosteller})
        texts += ';' + QByteArray::fromStdString(TexteResultat(mpfr_get_d(n->x, MPFR_RNDN), ","));
    // The text begins with a semicolon and ends without one, so it can be put straight after a
    // row's own fields.
    return texts;
}

} // namespace

// Each row holds the values twice: as a user writes them, possibly with a comma, and with the
// point that chainResults() needs.
void TestCalcul::decimalsAsTheirChain_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("taille");
    QTest::addColumn<QByteArray>("poids");
    QTest::newRow("an adult of 70,5 kg")
        << QByteArray("170;70,5") << QByteArray("170") << QByteArray("70.5");
    QTest::newRow("a newborn of 3,45 kg")
        << QByteArray("52,5;3,45") << QByteArray("52.5") << QByteArray("3.45");
    QTest::newRow("a decimal point")
        << QByteArray("165.3;3.45") << QByteArray("165.3") << QByteArray("3.45");
}

// 3,45 kg entered as 3 kg moves Mosteller by 7 %: with --decimales the results are those of the
// decimal values themselves.
void TestCalcul::decimalsAsTheirChain()
{
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, taille);
    QFETCH(QByteArray, poids);
    const QByteArray expected = chainResults(taille.constData(), poids.constData());
    // Guards the expected text itself: an empty result between two others would leave two
    // semicolons in a row.
    QVERIFY(!expected.contains(";;"));
    const Output s = runCommand({"--decimales"}, row + '\n');
    QCOMPARE(s.code, 0);
    QCOMPARE(s.output, kHeader + row + expected + ";\n");
    // Splitting at the semicolon keeps 70,5 in one piece. The same values given as two arguments
    // must produce the same output as the row read from the input.
    const QList<QByteArray> numbers = row.split(';');
    const Output pair = runCommand({"--decimales", numbers[0], numbers[1]});
    QCOMPARE(pair.output, kHeader + row + expected + ";\n");
}

void TestCalcul::summary()
{
    QByteArray input = "Taille;Poids\n";
    // 34 rows that are computed and 6 that fail give the 40 of the message; the header line is not
    // counted as a row read.
    for (int i = 0; i < 34; ++i)
        input += "170;65\n";
    for (int i = 0; i < 6; ++i)
        input += "0;65\n";
    const Output s = runCommand({}, input);
    QCOMPARE(s.code, 1);
    QCOMPARE(s.errors,
             QByteArray("mensolin-calcul : 40 lignes lues, 34 calculées, 6 en erreur, 0 vides.\n"));
    // One row fails and one is blank. The message uses the singular "1 vide" here, against "0
    // vides" above.
    const Output one = runCommand({}, "170;0\n;\n");
    QCOMPARE(one.errors,
             QByteArray("mensolin-calcul : 2 lignes lues, 0 calculées, 1 en erreur, 1 vide.\n"));
    QCOMPARE(runCommand({}, "170;65\n").errors, QByteArray()); // nothing when nothing failed
}

// A disk that fills in the middle of a row (a file size limit stands for it): the file ends
// with the last whole row, then a message and status 2. A device that takes nothing says so.
void TestCalcul::fullDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath("out.csv");
    QByteArray input;
    // Two rows per pass make 6000, with heights from 30 to 229 cm, all within the limits: no row
    // fails, and six results on each make far more output than the 100000 bytes allowed.
    for (int i = 0; i < 3000; ++i)
        input += "5;73\n" + QByteArray::number(30 + i % 200) + ";65\n";
    ToolOptions limited;
    limited.channels = QProcess::SeparateChannels;
    limited.timeoutMs = 60000;
    limited.input = input;
    limited.outputFile = out;
    limited.fileSize = 100000;
    const ToolRun cut = runTool(MENSOLIN_CALCUL, {}, limited);
    QCOMPARE(cut.exitCode, 2);
    QVERIFY2(cut.errorBytes.startsWith("mensolin-calcul : écriture impossible : "), "no message");
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // The lower bound matters as much as the upper one: a command that wrote almost nothing before
    // giving up would pass all the other checks on the file.
    QVERIFY(written.size() > 50000 && written.size() <= 100000);
    QVERIFY(written.endsWith('\n'));
    // The same input without the limit gives the full output, against which the cut file is
    // compared.
    const Output whole = runCommand({}, input);
    QVERIFY(whole.output.startsWith(written)); // every row before the cut, whole
    QVERIFY(whole.output.at(written.size() - 1) == '\n');

    ToolOptions fullDevice;
    fullDevice.channels = QProcess::SeparateChannels;
    fullDevice.timeoutMs = 60000;
    // On Linux every write to /dev/full fails for lack of space. A single row may wait in a buffer
    // until the command ends, so this also checks that a failure of the last write is reported.
    fullDevice.outputFile = "/dev/full";
    const ToolRun full = runTool(MENSOLIN_CALCUL, {"170", "65"}, fullDevice);
    QCOMPARE(full.exitCode, 2);
    QVERIFY(full.errorBytes.contains(std::strerror(ENOSPC)));
}

void TestCalcul::signals_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Rows in through a pipe that stays open, then a signal: the rows computed are out, whole, and
// the command ends as the signal ends it.
void TestCalcul::signals()
{
    // The command is started by hand and not by runCommand(), because the test needs its process
    // number and an input that stays open while the output is read.
    QFETCH(int, number);
    int in[2], out[2];
    // Index 0 is the end to read from and 1 the end to write to: the command gets in[0] and
    // out[1], the test keeps in[1] and out[0].
    QVERIFY(pipe(in) == 0 && pipe(out) == 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The actions run in the order they were added, so the descriptors are closed only after their
    // copies have become standard input and output. The command must not keep out[0] or in[1]:
    // holding the write end of its own input, it could never see that input end.
    for (const int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    char program[] = MENSOLIN_CALCUL;
    char *argv[] = {program, nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, so 0 is the only
    // success.
    QCOMPARE(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    const QByteArray rows = "Taille;Poids\n170;65\n150;50\n";
    QCOMPARE(::write(in[1], rows.constData(), size_t(rows.size())), ssize_t(rows.size()));
    // These rows have to arrive while the input is still open: the command may not wait for more
    // input, or for its end, before it writes out what it has computed.
    const QByteArray expected =
        "Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 + k150x50;
    QByteArray output;
    QElapsedTimer t;
    t.start();
    // Reads until everything expected is there or 30 seconds have passed. The output may come in
    // several pieces.
    while (output.size() < expected.size() && t.elapsed() < 30000) {
        pollfd poll{out[0], POLLIN, 0};
        // The wait ends after 100 ms even when nothing arrives, so the time limit above is looked
        // at again; a bare read would block for good if the command stayed silent.
        if (::poll(&poll, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            // End of output or an error: the loop stops, and the comparison below shows how far
            // the output got.
            if (n <= 0)
                break;
            output.append(buffer, n);
        }
    }
    QCOMPARE(output, expected);
    // in[1] is still open, so only the signal can end the command, not the end of its input.
    QCOMPARE(::kill(pid, number), 0);
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    // The command has to die of the signal and not exit with a code after catching it, so that a
    // calling shell or script sees the interruption for what it is.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), number);
    // The read below returns 0 at once because nobody holds the write end any more: the command
    // has ended and the test closed its own out[1] after starting it. With that copy open it would
    // block.
    char rest[64];
    QCOMPARE(::read(out[0], rest, sizeof rest), ssize_t(0)); // nothing after the whole rows
    ::close(in[1]);
    ::close(out[0]);
}

void TestCalcul::helpAndVersion()
{
    const Output version = runCommand({"--version"});
    QCOMPARE(version.code, 0);
    // Compared whole, so a new version number has to be changed here as well.
    QCOMPARE(version.output, QByteArray("mensolin-calcul 1.0\n"));
    const Output help = runCommand({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.output.startsWith("Usage : mensolin-calcul"));
    // Each piece is looked for by itself, so the help may be laid out freely as long as no line
    // break falls inside one of them.
    for (const char *mention : {"--point",
                                "--taille COLONNE",
                                "--poids COLONNE",
                                "« hauteur »",
                                "« masse »",
                                "J Chronic Dis 1972",
                                "Arch Intern Med 1916",
                                "Cancer Chemother Rep 1970",
                                "J Pediatr 1978",
                                "N Engl J Med",
                                "1987;317:1098",
                                "Minnesota Press, 1935",
                                "les chiffres sont ceux de la fenêtre",
                                "--decimales",
                                "--separateur",
                                "--entete N",
                                "Windows-1252",
                                "UTF-16",
                                "0,20247 x (T/100)^0,725 x P^0,425",
                                "0,007184",
                                "250 cm",
                                "200 kg"})
        QVERIFY2(help.output.contains(mention), mention);
}

// Every height 0..250 with every weight 0..200 through the command, each line against the core
// called here as the window calls it; the whole grid twice, the second time from the texts the
// command kept of the first.
void TestCalcul::everyPairAsTheCore()
{
    // The expected text is built next to the input, row by row in the same order, so a difference
    // found below points to one pair.
    QByteArray input;
    QByteArray expected;
    for (int h = 0; h <= 250; ++h)
        for (int w = 0; w <= 200; ++w) {
            const QByteArray pair = QByteArray::number(h) + ';' + QByteArray::number(w);
            input += pair + '\n';
            expected += pair;
            BodyMeasurement m;
            m.taille = h;
            m.poids = w;
            // Calculer() is not called for a zero: the command gives a message instead of results.
            // Inside this branch h == w can only mean that both are zero, so that case is asked
            // first; after it, h == 0 tells the height from the weight.
            if (h == 0 || w == 0) {
                expected += h == w   ? ";;;;;;;Taille et poids nuls : aucun calcul.\n"
                            : h == 0 ? ";;;;;;;Taille nulle : aucun calcul.\n"
                                     : ";;;;;;;Poids nul : aucun calcul.\n";
                continue;
            }
            Calculer(m);
            // The order is that of the header's columns; a result moved there has to move here as
            // well.
            for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller})
                expected += ';' + QByteArray::fromStdString(TexteResultat(v, ","));
            expected += ";\n";
        }
    // Every pair comes back 50451 rows after its first appearance, long after the rows next to it
    // have changed, and must give the same text.
    const Output s = runCommand({}, input + input);
    // The status is 1 because of the zeros: 251 + 201 - 1 = 451 pairs in each grid contain one.
    QCOMPARE(s.code, 1);
    const QList<QByteArray> rows = s.output.split('\n');
    const QList<QByteArray> expectedRows = (kHeader + expected + expected).split('\n');
    // 251 heights by 201 weights make 50451 rows. The size is checked before the loop, which reads
    // both lists at the same index.
    QCOMPARE(rows.size(), 2 * 50451 + 2); // header, the rows, the empty piece after the last LF
    for (qsizetype i = 0; i < expectedRows.size(); ++i)
        if (rows.at(i) != expectedRows.at(i))
            QFAIL(qPrintable("line " + QString::number(i) + ": " + rows.at(i) + " instead of " +
                             expectedRows.at(i)));
}

// The test class is declared in a .cpp file, so the code that moc generates for its slots has to
// be included below, after the declaration.
MENSOLIN_CORE_TEST_MAIN(TestCalcul)
#include "tst_calcul.moc"
