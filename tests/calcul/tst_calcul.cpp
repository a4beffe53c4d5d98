// mensolin-calcul run as a user runs it: rows in, CSV and the exit status out.

#include "CoreTestMain.h"
#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {

// Starts the real command as a separate process for each case and compares its bytes with expected
// text. Every test goes through lancer, which feeds standard input and brings back status, output
// and errors in a Sortie. The table of rows covers parsing, number format and messages; the other
// tests cover files, options and, last, a full grid computed a second time through the core in
// this process. In the cases here status 0 means that no row failed, 1 that some row did, 2 that
// an argument or file was refused.
const QByteArray kEntete = "taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n";
const QByteArray k170x65 = "170;65;22,4913494809689;1,76179461843507;1,75357492789989;"
                           "1,76277145961065;1,75434519331254;1,75198300346905;\n";
const QByteArray k150x50 = "150;50;22,2222222222222;1,46898035087419;1,43248174937853;"
                           "1,46083572477766;1,44973605202183;1,44337567297406;\n";

// The code stays at -1 when the program could not be started and is set to -1 after a crash, so
// neither can pass for one of the expected statuses 0, 1 and 2.
struct Sortie {
    int code = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

Sortie lancer(const QStringList &arguments, const QByteArray &entree = {})
{
    QProcess p;
    p.start(MENSOLIN_CALCUL, arguments);
    if (!p.waitForStarted())
        return {};
    p.write(entree);
    // Gives the command its end of file once the pending bytes are written; without it a command
    // reading standard input would wait for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    Sortie s;
    // The exit code means something only after a normal exit.
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.sortie = p.readAllStandardOutput();
    s.erreurs = p.readAllStandardError();
    return s;
}

} // namespace

class TestCalcul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data();
    void rows();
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
        << QStringList{"170", "65"} << QByteArray() << kEntete + k170x65 << 0;
    QTest::newRow("arguments, weight not a number")
        << QStringList{"170", "6x"} << QByteArray() << QByteArray()
        << 2; // "6x" makes them file names, and no file is called "170"
    QTest::newRow("semicolons") << QStringList{} << QByteArray("170;65\n150;50\n")
                                << kEntete + k170x65 + k150x50 << 0;
    QTest::newRow("commas") << QStringList{} << QByteArray("170,65\n150,50\n")
                            << kEntete + k170x65 + k150x50 << 0;
    // Here "-" names standard input explicitly, and the last row has no newline yet must still be
    // computed.
    QTest::newRow("tabs") << QStringList{"-"} << QByteArray("170\t65\n150\t50")
                          << kEntete + k170x65 + k150x50 << 0;
    // 1;200 gives the largest index of the grid, 200 × 10000 / 1² = 2000000, written without an
    // exponent. 180;80 gives √(180 × 80 / 3600) = 2 exactly, written without decimals.
    QTest::newRow("reference rows at the limits")
        << QStringList{} << QByteArray("30;1\n250;200\n1;200\n180;80\n")
        << kEntete +
               "30;1;11,1111111111111;0,092370934291712;0,0845811513313303;0,0988763685303656;"
               "0,0934353380086231;0,0912870929175277;\n"
               "250;200;32;3,62229683906416;3,73942594810047;3,69930034439213;3,74125789876131;"
               "3,72677996249965;\n"
               "1;200;2000000;0,691197302043979;0,0682807733053358;0,358992897898864;"
               "0,419251115996099;0,235702260395516;\n"
               "180;80;24,6913580246914;2,00735548151416;1,99639509209302;2,0094826854705;"
               "2,00655982061742;2;\n"
        << 0;
    // The option changes the decimal sign and the output separator together, as a comma cannot
    // serve as both; the input may still use semicolons.
    QTest::newRow("decimal point, comma between fields")
        << QStringList{"--point"} << QByteArray("1;1\n")
        << QByteArray("taille,poids,imc,boyd,dubois,gehan,haycock,mosteller,erreur\n"
                      "1,1,10000,0.0332965287802918,0.0071839066918122,0.0235,0.024265,"
                      "0.0166666666666667,\n")
        << 0;
    // The semicolon inside "a;b" must not split the field. The second height is 1"5: it comes back
    // quoted with its quote doubled, and so does the message that cites it.
    QTest::newRow("quoted fields, separator and quotes inside")
        << QStringList{} << QByteArray("\"170\";\"65\";\"a;b\"\n\"1\"\"5\";50\n")
        << kEntete + k170x65 +
               "\"1\"\"5\";50;;;;;;;\"'1\"\"5' n'est pas une valeur entière correcte.\"\n"
        << 1;
    // A newline inside quotes does not end the row, and four quotes make a field holding a single
    // one. Two rows go in, two come out.
    QTest::newRow("a further quoted field across lines")
        << QStringList{} << QByteArray("170;65;\"Dupont;\nsuite\"\n150;50;\"\"\"\"\n")
        << kEntete + k170x65 + k150x50 << 0;
    QTest::newRow("header, further fields, blank lines")
        << QStringList{} << QByteArray("Taille;Poids;Nom\n\n170;65;Dupont\n   \n150;50\n\n")
        << kEntete + k170x65 + k150x50 << 0;
    QTest::newRow("CRLF and byte-order mark")
        << QStringList{} << QByteArray("\xEF\xBB\xBFtaille;poids\r\n170;65\r\n\r\n150;50\r\n")
        << kEntete + k170x65 + k150x50 << 0;
    // The literal is cut after \xBF because a hexadecimal escape takes every hex digit that
    // follows: \xBF170 would be read as one number too large for a char.
    QTest::newRow("byte-order mark before a first row of data") << QStringList{}
                                                                << QByteArray("\xEF\xBB\xBF"
                                                                              "170;65\r\n")
                                                                << kEntete + k170x65 << 0;
    // A failing row keeps its two fields, leaves the six results empty and puts the reason last;
    // the rows after it are still computed. Weight "0" is reported before any arithmetic error,
    // even with height 0, whereas "00" goes on to the division error. A missing weight counts as
    // an empty text.
    QTest::newRow("bad rows among good ones")
        << QStringList{} << QByteArray("170;65\nabc;65\n0;0\n0;65\n10;00\n170\n-5;60\n150;50\n")
        << kEntete + k170x65 +
               "abc;65;;;;;;;'abc' n'est pas une valeur entière correcte.\n"
               "0;0;;;;;;;Poids nul : aucun calcul.\n"
               "0;65;;;;;;;Division par zéro en virgule flottante.\n"
               "10;00;;;;;;;Division par zéro en virgule flottante.\n"
               "170;;;;;;;;'' n'est pas une valeur entière correcte.\n"
               "-5;60;;;;;;;Opération en virgule flottante incorrecte.\n" +
               k150x50
        << 1;
    // Zero over zero is an invalid operation, not the division by zero that 0;65 gives.
    QTest::newRow("zero by zero written with two digits")
        << QStringList{} << QByteArray("0;00\n")
        << kEntete + "0;00;;;;;;;Opération en virgule flottante incorrecte.\n"
        << 1;
    // The sign and the leading zero are echoed as typed, while the results equal those of 170;65.
    QTest::newRow("a first row that is data, not a header")
        << QStringList{} << QByteArray("+170;065\n")
        << kEntete + "+170;065;22,4913494809689;1,76179461843507;1,75357492789989;"
                     "1,76277145961065;1,75434519331254;1,75198300346905;\n"
        << 0;
    // Equal numbers may be spelled differently, so a repeated pair must give back its own spelling
    // and its own message: 170;0 and 170;00 alternate here with two different errors. 300;100 lies
    // outside the grid of everyPairAsTheCore.
    QTest::newRow("pairs again: written otherwise, beyond the window's range, failing")
        << QStringList{}
        << QByteArray("170;65\n+170;065\n300;100\n300;100\n-5;60\n-5;60\n170;0\n170;00\n170;0\n")
        << kEntete + k170x65 +
               "+170;065;22,4913494809689;1,76179461843507;1,75357492789989;1,76277145961065;"
               "1,75434519331254;1,75198300346905;\n"
               "300;100;11,1111111111111;2,64079893601783;3,17887603680953;2,796871461486;"
               "2,77020023018783;2,88675134594813;\n"
               "300;100;11,1111111111111;2,64079893601783;3,17887603680953;2,796871461486;"
               "2,77020023018783;2,88675134594813;\n"
               "-5;60;;;;;;;Opération en virgule flottante incorrecte.\n"
               "-5;60;;;;;;;Opération en virgule flottante incorrecte.\n"
               "170;0;;;;;;;Poids nul : aucun calcul.\n"
               "170;00;;;;;;;Division par zéro en virgule flottante.\n"
               "170;0;;;;;;;Poids nul : aucun calcul.\n"
        << 1;
    QTest::newRow("empty input") << QStringList{} << QByteArray() << kEntete << 0;
    QTest::newRow("header only") << QStringList{} << QByteArray("taille;poids\r\n") << kEntete << 0;
}

void TestCalcul::rows()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, code);
    const Sortie s = lancer(arguments, input);
    QCOMPARE(s.code, code);
    // With status 2 the output column is not compared, so its empty value in the table claims
    // nothing about what was printed.
    if (code == 2)
        QVERIFY(!s.erreurs.isEmpty());
    else
        QCOMPARE(s.sortie, output);
}

void TestCalcul::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath("a.csv");
    const QString b = dir.filePath("b.csv");
    QFile fa(a), fb(b);
    QVERIFY(fa.open(QIODevice::WriteOnly));
    fa.write("taille,poids\n170,65\n");
    // Closing flushes the text to disk before the command opens the file.
    fa.close();
    QVERIFY(fb.open(QIODevice::WriteOnly));
    fb.write("150;50\n"); // each file finds its own separator
    fb.close();
    // Three sources with three separators: comma, tab, semicolon. The rows must follow the order
    // of the arguments, under one header for all, and the header line of a.csv must not show up as
    // a row.
    const Sortie s = lancer({a, "-", b}, "30\t1\n");
    QCOMPARE(s.code, 0);
    QCOMPARE(s.sortie, kEntete + k170x65 +
                           "30;1;11,1111111111111;0,092370934291712;0,0845811513313303;"
                           "0,0988763685303656;0,0934353380086231;0,0912870929175277;\n" +
                           k150x50);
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
    // The readable file is named again after the absent one, so a command that carried on would
    // write its row twice.
    const Sortie s = lancer({a, absent, a});
    QCOMPARE(s.code, 2);
    QCOMPARE(s.sortie, kEntete + k170x65); // the rows before stay written, none after
    QVERIFY2(s.erreurs.contains(absent.toUtf8()), s.erreurs.constData());
    // The expected wording is taken from the C library, not spelled out, so it follows the
    // system's own text.
    QVERIFY2(s.erreurs.contains(std::strerror(ENOENT)), s.erreurs.constData());

    // On Linux a directory can be opened for reading and fails with EISDIR only when read, a
    // different path from the absent file. The header is already out by then.
    const Sortie dossier = lancer({dir.path()});
    QCOMPARE(dossier.code, 2);
    QCOMPARE(dossier.sortie, kEntete);
    QVERIFY2(dossier.erreurs.contains(std::strerror(EISDIR)), dossier.erreurs.constData());
}

void TestCalcul::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown long option") << QStringList{"--virgule"};
    QTest::newRow("unknown short option") << QStringList{"-p", "170", "65"};
}

void TestCalcul::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Sortie s = lancer(arguments);
    QCOMPARE(s.code, 2);
    // A refused option leaves standard output empty, without even the header that an unreadable
    // file leaves behind.
    QCOMPARE(s.sortie, QByteArray());
    QVERIFY2(s.erreurs.contains(arguments.first().toUtf8()), s.erreurs.constData());
}

void TestCalcul::helpAndVersion()
{
    const Sortie version = lancer({"--version"});
    QCOMPARE(version.code, 0);
    QCOMPARE(version.sortie, QByteArray("mensolin-calcul 1.0\n"));
    const Sortie aide = lancer({"--help"});
    QCOMPARE(aide.code, 0);
    QVERIFY(aide.sortie.startsWith("Usage : mensolin-calcul"));
    QVERIFY(aide.sortie.contains("--point"));
}

// Every height 0..250 with every weight 0..200 through the command, each line against the core
// called here as the window calls it; the whole grid twice, the second time from the texts the
// command kept of the first.
void TestCalcul::everyPairAsTheCore()
{
    QByteArray entree;
    QByteArray attendu;
    // Sets the decimal sign for TexteResultat in this process, to match what the command writes
    // without --point.
    DefinirSeparateurDecimal(",");
    for (int h = 0; h <= 250; ++h)
        for (int w = 0; w <= 200; ++w) {
            const QByteArray paire = QByteArray::number(h) + ';' + QByteArray::number(w);
            entree += paire + '\n';
            attendu += paire;
            MesureCorporelle m;
            m.taille = h;
            m.poids = w;
            // Tested before the height, so that 0;0 expects the message about the weight, as in
            // the table above. Neither zero case reaches Calculer.
            if (w == 0) {
                attendu += ";;;;;;;Poids nul : aucun calcul.\n";
                continue;
            }
            if (h == 0) {
                attendu += ";;;;;;;Division par zéro en virgule flottante.\n";
                continue;
            }
            Calculer(m);
            // The order must be that of the header's columns.
            for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller})
                attendu += ';' + QByteArray::fromStdString(TexteResultat(v));
            attendu += ";\n";
        }
    const Sortie s = lancer({}, entree + entree);
    // Each pass holds 451 failing rows: 251 with weight 0 and 200 more with height 0.
    QCOMPARE(s.code, 1);
    const QList<QByteArray> lignes = s.sortie.split('\n');
    const QList<QByteArray> attendues = (kEntete + attendu + attendu).split('\n');
    // 251 heights × 201 weights = 50451 rows a pass. The sizes must agree before the loop below,
    // which indexes both lists with the same i.
    QCOMPARE(lignes.size(), 2 * 50451 + 2); // header, the rows, the empty piece after the last LF
    for (qsizetype i = 0; i < attendues.size(); ++i)
        if (lignes.at(i) != attendues.at(i))
            QFAIL(qPrintable("line " + QString::number(i) + ": " + lignes.at(i) + " instead of " +
                             attendues.at(i)));
}

MENSOLIN_CORE_TEST_MAIN(TestCalcul)
#include "tst_calcul.moc"
