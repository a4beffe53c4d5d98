// mensolin-calcul run as a user runs it: rows in, CSV and the exit status out.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"
#include "tests/support/CoreTestMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace {

const QByteArray kHeader = "taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n";
// The six results for 170 cm and 65 kg, and for 150 cm and 50 kg.
#define R170                                                                                       \
    "22,4913494809689;1,76179461843507;1,75357492789989;1,76277145961065;1,75434519331254;"        \
    "1,75198300346905"
#define R150                                                                                       \
    "22,2222222222222;1,46898035087419;1,43248174937853;1,46083572477766;1,44973605202183;"        \
    "1,44337567297406"
const QByteArray k170x65 = "170;65;" R170 ";\n";
const QByteArray k150x50 = "150;50;" R150 ";\n";

struct Output {
    int code = -1;
    QByteArray output;
    QByteArray errors;
};

// The command with `input` on its input, then, with `nulsWithoutEnd`, NUL bytes until it ends (a
// minute at most); with `space`, its address space limited to that many bytes.
Output runCommand(const QStringList &arguments, const QByteArray &input = {}, rlim_t space = 0,
                  bool nulsWithoutEnd = false)
{
    QProcess p;
    if (space > 0)
        p.setChildProcessModifier([space] {
            const rlimit limit{space, space};
            setrlimit(RLIMIT_AS, &limit);
        });
    p.start(MENSOLIN_CALCUL, arguments);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    const QByteArray nuls(1 << 16, '\0');
    QElapsedTimer t;
    t.start();
    while (nulsWithoutEnd && p.state() == QProcess::Running && t.elapsed() < 60000) {
        p.write(nuls);
        p.waitForBytesWritten(1000);
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    Output s;
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.output = p.readAllStandardOutput();
    s.errors = p.readAllStandardError();
    return s;
}

// `text` with a NUL byte wherever it has a '@'.
QByteArray withNul(QByteArray text) { return text.replace('@', '\0'); }

} // namespace

class TestCalcul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data();
    void rows();
    void columnsNotFound_data();
    void columnsNotFound();
    void openQuotePastTheLineLimit();
    void memoryRunsOut();
    void files();
    void unreadableFile();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
    void everyPairAsTheCore();
};

void TestCalcul::rows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("code");

    QTest::newRow("two numbers as arguments")
        << QStringList{"170", "65"} << QByteArray() << kHeader + k170x65 << 0;
    QTest::newRow("two numbers, height in mm")
        << QStringList{"1700", "65"} << QByteArray()
        << kHeader + "1700;65;;;;;;;Taille : 1700 cm n'est pas entre 0 et 250 cm.\n"
        << 1;
    QTest::newRow("arguments, weight not a number")
        << QStringList{"170", "6x"} << QByteArray() << QByteArray()
        << 2; // "6x" makes them file names, and no file is called "170"
    QTest::newRow("semicolons") << QStringList{} << QByteArray("170;65\n150;50\n")
                                << kHeader + k170x65 + k150x50 << 0;
    QTest::newRow("commas kept, decimal commas quoted")
        << QStringList{} << QByteArray("170,65\n")
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "170,65,\"22,4913494809689\",\"1,76179461843507\",\"1,75357492789989\","
                      "\"1,76277145961065\",\"1,75434519331254\",\"1,75198300346905\",\n")
        << 0;
    QTest::newRow("tabs kept") << QStringList{"-"} << QByteArray("170\t65\n150\t50")
                               << QByteArray(kHeader + k170x65 + k150x50).replace(';', '\t') << 0;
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
    QTest::newRow("decimal point, commas between fields")
        << QStringList{"--point"} << QByteArray("1,1\n")
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "1,1,10000,0.0332965287802918,0.0071839066918122,0.0235,0.024265,"
                      "0.0166666666666667,\n")
        << 0;
    QTest::newRow("decimal point, two numbers")
        << QStringList{"--point", "1", "1"} << QByteArray()
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "1,1,10000,0.0332965287802918,0.0071839066918122,0.0235,0.024265,"
                      "0.0166666666666667,\n")
        << 0;
    QTest::newRow("decimal point, the input's semicolons kept")
        << QStringList{"--point"} << QByteArray("1;1\n")
        << kHeader + "1;1;10000;0.0332965287802918;0.0071839066918122;0.0235;0.024265;"
                     "0.0166666666666667;\n"
        << 0;
    QTest::newRow("quoted fields, separator and quotes inside")
        << QStringList{} << QByteArray("\"170\";\"65\";\"a;b\"\n\"1\"\"5\";50\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\"a;b\";" R170 ";\n"
                      "\"1\"\"5\";50;;;;;;;;\"Taille : '1\"\"5' n'est pas une valeur entière "
                      "correcte.\"\n")
        << 1;
    QTest::newRow("quoted line breaks kept byte for byte")
        << QStringList{}
        << QByteArray("170;65;\"Dupont;\nsuite\"\n150;50;\"\"\"\"\n170;65;\"a\r\nb\rc\"\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\"Dupont;\nsuite\";" R170 ";\n"
                      "150;50;\"\"\"\";" R150 ";\n"
                      "170;65;\"a\r\nb\rc\";" R170 ";\n")
        << 0;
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
                      "DUPONT;Jean;170;65;Cardiologie;" R170 ";\r\n"
                      ";;;;;;;;;;;\r\n"
                      "MARTIN;Luc;150;;Pédiatrie;;;;;;;Poids : '' n'est pas une valeur entière "
                      "correcte.\r\n"
                      "DURAND;\"Léa; Marie\";150;50;;" R150 ";\r\n"
                      ";;;;;;;;;;;\r\n")
        << 1;
    QTest::newRow("empty rows, short rows padded, status unchanged")
        << QStringList{} << QByteArray("Taille;Poids;Nom\n\n170;65;Dupont\n   \n150;50\n;;\n")
        << QByteArray("Taille;Poids;Nom;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      ";;;;;;;;;\n"
                      "170;65;Dupont;" R170 ";\n"
                      "   ;;;;;;;;;\n"
                      "150;50;;" R150 ";\n"
                      ";;;;;;;;;\n")
        << 0;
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
                      "65;40;170;" R170 ";\n")
        << 0;
    QTest::newRow("header with tabs")
        << QStringList{} << QByteArray("stature [cm]\tpoids corporel\n170\t65\n")
        << QByteArray("stature [cm];poids corporel;imc;boyd;dubois;gehan;haycock;mosteller;"
                      "erreur\n" +
                      k170x65)
               .replace(';', '\t')
        << 0;
    QTest::newRow("height in metres is no header")
        << QStringList{} << QByteArray("Taille (m);Poids\n1,70;65\n")
        << kHeader + "Taille (m);Poids;;;;;;;Taille : 'Taille (m)' n'est pas une valeur entière "
                     "correcte.\n"
                     "1,70;65;;;;;;;Taille : '1,70' n'est pas une valeur entière correcte.\n"
        << 1;
    QTest::newRow("columns by number, no header")
        << QStringList{"--taille", "3", "--poids", "4"} << QByteArray("DUPONT;Jean;170;65\n")
        << QByteArray(";;taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "DUPONT;Jean;170;65;" R170 ";\n")
        << 0;
    QTest::newRow("columns by number, header of other words")
        << QStringList{"--taille=2", "--poids=1"} << QByteArray("Kilos;Centimetres\n65;170\n")
        << QByteArray("Kilos;Centimetres;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;170;" R170 ";\n")
        << 0;
    QTest::newRow("columns by name, over the known names")
        << QStringList{"--taille", "Stature", "--poids", "masse"}
        << QByteArray("Masse;Taille;Stature\n65;999;170\n")
        << QByteArray("Masse;Taille;Stature;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;999;170;" R170 ";\n")
        << 0;
    QTest::newRow("the last of the same option counts")
        << QStringList{"--taille", "9", "--taille", "Stature"}
        << QByteArray("Poids;Stature\n65;170\n")
        << QByteArray("Poids;Stature;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "65;170;" R170 ";\n")
        << 0;
    QTest::newRow("weight by name without regard to case and accents")
        << QStringList{"--poids", "POIDS MESURE"} << QByteArray("Taille;poids mesuré\n170;65\n")
        << "Taille;poids mesuré;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 << 0;
    QTest::newRow("bad rows among good ones")
        << QStringList{}
        << QByteArray("170;65\nabc;65\n0;0\n0;65\n10;00\n170\n-5;60\n46341;65\n2147483647;65\n"
                      "170;4294968\n170;201\n251;1\n150;50\n")
        << kHeader + k170x65 +
               "abc;65;;;;;;;Taille : 'abc' n'est pas une valeur entière correcte.\n"
               "0;0;;;;;;;Poids nul : aucun calcul.\n"
               "0;65;;;;;;;Division par zéro en virgule flottante.\n"
               "10;00;;;;;;;Division par zéro en virgule flottante.\n"
               "170;;;;;;;;Poids : '' n'est pas une valeur entière correcte.\n"
               "-5;60;;;;;;;Taille : -5 cm n'est pas entre 0 et 250 cm.\n"
               "46341;65;;;;;;;Taille : 46341 cm n'est pas entre 0 et 250 cm.\n"
               "2147483647;65;;;;;;;Taille : 2147483647 cm n'est pas entre 0 et 250 cm.\n"
               "170;4294968;;;;;;;Poids : 4294968 kg n'est pas entre 0 et 200 kg.\n"
               "170;201;;;;;;;Poids : 201 kg n'est pas entre 0 et 200 kg.\n"
               "251;1;;;;;;;Taille : 251 cm n'est pas entre 0 et 250 cm.\n" +
               k150x50
        << 1;
    QTest::newRow("zero by zero written with two digits")
        << QStringList{} << QByteArray("0;00\n")
        << kHeader + "0;00;;;;;;;Opération en virgule flottante incorrecte.\n"
        << 1;
    QTest::newRow("a first row with a sign and a leading zero is data")
        << QStringList{} << QByteArray("+170;065\n") << kHeader + "+170;065;" R170 ";\n"
        << 0;
    QTest::newRow("pairs again: written otherwise, failing")
        << QStringList{} << QByteArray("170;65\n+170;065\n250;200\n250;200\n170;0\n170;00\n170;0\n")
        << kHeader + k170x65 +
               "+170;065;" R170 ";\n"
               "250;200;32;3,62229683906416;3,73942594810047;3,69930034439213;3,74125789876131;"
               "3,72677996249965;\n"
               "250;200;32;3,62229683906416;3,73942594810047;3,69930034439213;3,74125789876131;"
               "3,72677996249965;\n"
               "170;0;;;;;;;Poids nul : aucun calcul.\n"
               "170;00;;;;;;;Division par zéro en virgule flottante.\n"
               "170;0;;;;;;;Poids nul : aucun calcul.\n"
        << 1;
    QTest::newRow("a first row with a leading blank is data")
        << QStringList{} << QByteArray(" 170;65\n150;50\n")
        << kHeader + " 170;65;;;;;;;Taille : ' 170' n'est pas une valeur entière correcte.\n" +
               k150x50
        << 1;
    QTest::newRow("a first row with a typo is data")
        << QStringList{} << QByteArray("l70;65\n150;50\n")
        << kHeader + "l70;65;;;;;;;Taille : 'l70' n'est pas une valeur entière correcte.\n" +
               k150x50
        << 1;
    QTest::newRow("a second byte-order mark is data") << QStringList{}
                                                      << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                    "170;65\n")
                                                      << "\xEF\xBB\xBF" + kHeader +
                                                             "\xEF\xBB\xBF"
                                                             "170;65;;;;;;;Taille : '\xEF\xBB\xBF"
                                                             "170' n'est pas une valeur "
                                                             "entière correcte.\n"
                                                      << 1;
    QTest::newRow("byte-order mark before a first row of data")
        << QStringList{}
        << QByteArray("\xEF\xBB\xBF"
                      "170;65\r\n")
        << QByteArray("\xEF\xBB\xBFtaille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\r\n"
                      "170;65;" R170 ";\r\n")
        << 0;
    QTest::newRow("CR line endings")
        << QStringList{} << QByteArray("taille;poids\r170;65\r\r150;50")
        << QByteArray("taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\r"
                      "170;65;" R170 ";\r"
                      ";;;;;;;;\r"
                      "150;50;" R150 ";\r")
        << 0;
    QTest::newRow("NUL bytes are characters")
        << QStringList{} << withNul("170@65\n17@0;65\n")
        << kHeader + withNul("170@65;;;;;;;;Taille : '170\\065' n'est pas une valeur entière "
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
                      "150;50;ok;" R150 ";\n")
        << 1;
    QTest::newRow("a quote within a field's text")
        << QStringList{} << QByteArray("170;65;\"Dr\" Martin\n")
        << QByteArray("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                      "170;65;\"\"\"Dr\"\" Martin\";" R170 ";\n")
        << 0;
    QTest::newRow("a quote left open until a quoted field")
        << QStringList{}
        << QByteArray("taille;poids;remarque\n170;65;ok\n150;50;\"à revoir\n30;1;\"\"\n"
                      "170;65;\"ok\"\n")
        << QByteArray(
               "taille;poids;remarque;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
               "170;65;ok;" R170 ";\n"
               "150;50;\"\"\"à revoir\";;;;;;;Guillemet ouvert à la ligne 3 sans guillemet "
               "fermant : lu comme un caractère.\n"
               "30;1;;11,1111111111111;0,092370934291712;0,0845811513313303;0,0988763685303656;"
               "0,0934353380086231;0,0912870929175277;\n"
               "170;65;ok;" R170 ";\n")
        << 1;
    QTest::newRow("a line longer than the limit")
        << QStringList{} << "170;65\n" + QByteArray(1100000, '9') + ";65\n150;50\n"
        << kHeader + k170x65 + ";;;;;;;;Ligne 2 de plus de 1048576 octets : non lue.\n" + k150x50
        << 1;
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
    if (code == 2)
        QVERIFY(!s.errors.isEmpty());
    else
        QCOMPARE(s.output, output);
}

void TestCalcul::columnsNotFound_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("a name not in the header")
        << QStringList{"--taille", "Stature"} << QByteArray("Taille;Poids\n170;65\n")
        << QByteArray("colonne « Stature » (la taille) introuvable ; champs de la première "
                      "ligne : « Taille », « Poids »");
    QTest::newRow("a name and no header")
        << QStringList{"--poids", "Masse"} << QByteArray("170;65\n")
        << QByteArray("colonne « Masse » (le poids) introuvable ; champs de la première ligne : "
                      "« 170 », « 65 »");
    QTest::newRow("a number past the first row")
        << QStringList{"--poids", "3"} << QByteArray("170;65\n")
        << QByteArray("colonne 3 (le poids) introuvable : la première ligne a 2 champs : « 170 », "
                      "« 65 »");
    QTest::newRow("two height columns")
        << QStringList{} << QByteArray("Taille;Height (cm);Poids\n170;170;65\n")
        << QByteArray("plusieurs colonnes pour la taille dans la première ligne : 1 « Taille », 2 "
                      "« Height (cm) » ; choisissez-en une avec --taille");
}

void TestCalcul::columnsNotFound()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    const Output s = runCommand(arguments, input);
    QCOMPARE(s.code, 2);
    QCOMPARE(s.output, QByteArray());
    QCOMPARE(s.errors, "mensolin-calcul : « entrée standard » : " + message + ".\n");
}

// A quote that does not close within the line limit is taken as a plain character there too,
// and every row after it is read, however many there are.
void TestCalcul::openQuotePastTheLineLimit()
{
    QByteArray input = "170;65;\"à revoir\n";
    for (int i = 0; i < 150000; ++i)
        input += "150;50;\n"; // 1.2 MB
    const Output s = runCommand({}, input);
    QCOMPARE(s.code, 1);
    QVERIFY(s.output.startsWith("taille;poids;;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                                "170;65;\"\"\"à revoir\";;;;;;;Guillemet ouvert à la ligne 1 sans "
                                "guillemet fermant : lu comme un caractère.\n"
                                "150;50;;" R150 ";\n"));
    QCOMPARE(s.output.count("150;50;;" R150 ";\n"), 150000);
    QCOMPARE(s.output.count('\n'), 150002);
}

// Two rows, then NUL bytes without end, with hardly more address space than two rows need: the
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
    QCOMPARE(runCommand({}, twoRows, enough).code, 0);
    rlim_t notEnough = 1 << 20;
    while (enough - notEnough > (64 << 10)) {
        const rlim_t middle = (enough + notEnough) / 2;
        (runCommand({}, twoRows, middle).code == 0 ? enough : notEnough) = middle;
    }
    const Output s = runCommand({}, twoRows, enough + (256 << 10), true);
    QCOMPARE(s.code, 2);
    QCOMPARE(s.output, kHeader + k170x65 + k150x50);
    QCOMPARE(s.errors, QByteArray("mensolin-calcul : mémoire insuffisante, lecture arrêtée ; les "
                                  "lignes écrites sont complètes.\n"));
#endif
}

void TestCalcul::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath("a.csv");
    const QString b = dir.filePath("b.csv");
    QFile fa(a), fb(b);
    QVERIFY(fa.open(QIODevice::WriteOnly));
    fa.write("Taille;Poids\n170;65\n");
    fa.close();
    QVERIFY(fb.open(QIODevice::WriteOnly));
    fb.write("poids,taille\n50,150\n"); // each file finds its own separator and columns
    fb.close();
    const Output s = runCommand({a, "-", b}, "30\t1\n");
    QCOMPARE(s.code, 0);
    QCOMPARE(s.output, "Taille;Poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n" + k170x65 +
                           "30;1;11,1111111111111;0,092370934291712;0,0845811513313303;"
                           "0,0988763685303656;0,0934353380086231;0,0912870929175277;\n"
                           "50;150;" R150 ";\n");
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
    const Output s = runCommand({a, absent, a});
    QCOMPARE(s.code, 2);
    QCOMPARE(s.output, kHeader + k170x65); // the rows before stay written, none after
    QVERIFY2(s.errors.contains(absent.toUtf8()), s.errors.constData());
    QVERIFY2(s.errors.contains(std::strerror(ENOENT)), s.errors.constData());

    const Output folder = runCommand({dir.path()});
    QCOMPARE(folder.code, 2);
    QCOMPARE(folder.output, QByteArray());
    QVERIFY2(folder.errors.contains(std::strerror(EISDIR)), folder.errors.constData());
}

void TestCalcul::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown long option") << QStringList{"--virgule"};
    QTest::newRow("unknown short option") << QStringList{"-p", "170", "65"};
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

void TestCalcul::helpAndVersion()
{
    const Output version = runCommand({"--version"});
    QCOMPARE(version.code, 0);
    QCOMPARE(version.output, QByteArray("mensolin-calcul 1.0\n"));
    const Output help = runCommand({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.output.startsWith("Usage : mensolin-calcul"));
    for (const char *mention :
         {"--point", "--taille COLONNE", "--poids COLONNE", "« hauteur »", "« masse »",
          "J Chronic Dis 1972", "Arch Intern Med 1916", "Cancer Chemother Rep 1970",
          "J Pediatr 1978", "N Engl J Med", "1987;317:1098", "Minnesota Press, 1935",
          "les chiffres sont ceux de la fenêtre"})
        QVERIFY2(help.output.contains(mention), mention);
}

// Every height 0..250 with every weight 0..200 through the command, each line against the core
// called here as the window calls it; the whole grid twice, the second time from the texts the
// command kept of the first.
void TestCalcul::everyPairAsTheCore()
{
    QByteArray input;
    QByteArray expected;
    setDecimalSeparator(",");
    for (int h = 0; h <= 250; ++h)
        for (int w = 0; w <= 200; ++w) {
            const QByteArray pair = QByteArray::number(h) + ';' + QByteArray::number(w);
            input += pair + '\n';
            expected += pair;
            BodyMeasurement m;
            m.taille = h;
            m.poids = w;
            if (w == 0) {
                expected += ";;;;;;;Poids nul : aucun calcul.\n";
                continue;
            }
            if (h == 0) {
                expected += ";;;;;;;Division par zéro en virgule flottante.\n";
                continue;
            }
            Calculer(m);
            for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller})
                expected += ';' + QByteArray::fromStdString(TexteResultat(v));
            expected += ";\n";
        }
    const Output s = runCommand({}, input + input);
    QCOMPARE(s.code, 1);
    const QList<QByteArray> rows = s.output.split('\n');
    const QList<QByteArray> expectedRows = (kHeader + expected + expected).split('\n');
    QCOMPARE(rows.size(), 2 * 50451 + 2); // header, the rows, the empty piece after the last LF
    for (qsizetype i = 0; i < expectedRows.size(); ++i)
        if (rows.at(i) != expectedRows.at(i))
            QFAIL(qPrintable("line " + QString::number(i) + ": " + rows.at(i) + " instead of " +
                             expectedRows.at(i)));
}

MENSOLIN_CORE_TEST_MAIN(TestCalcul)
#include "tst_calcul.moc"
