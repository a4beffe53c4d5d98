// What a screen reader is given as a user walks the installed program with the keyboard alone,
// read on the accessibility bus as Orca reads it: the focused object's name, text and
// description after each walk, and the descriptions that change while it has the focus (which
// Orca 43 speaks). Each row is a walk and what must, and must not, be heard: each result whole
// with its unit in words, results out of date said so, Compute announced, Print's question on
// stale results, an impossible date, the formula sheet and the about window's links by Tab.

#include "tests/support/AtspiSession.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
// What one step printed, as "STEP FIELD" → text: a focus step's name, role, text and
// description; a heard step's descriptions ("name: text", one a line); a dump's names; a
// windows step's count.
QMap<QString, QString> heard(const QList<QJsonObject> &lines)
{
    QMap<QString, QString> found;
    for (const QJsonObject &o : lines) {
        const QString step = o["step"].toString();
        if (step.startsWith("focus")) {
            for (const char *field : {"name", "role", "text", "description"})
                found[step + ' ' + field] = o[field].toString();
        } else if (step.startsWith("heard")) {
            QStringList said;
            for (const auto &d : o["descriptions"].toArray())
                said << d[0].toString() + ": " + d[1].toString();
            found[step + " descriptions"] = said.join('\n');
        } else if (step.startsWith("dump")) {
            found[step + " names"] += o["name"].toString() + '\n';
        } else if (step.startsWith("windows")) {
            found[step + " count"] = QString::number(o["count"].toInt());
        }
    }
    return found;
}

// "STEP FIELD = TEXT" (exactly), "~" (contains), "!~" (does not contain), "1~" (contains once).
const QRegularExpression kCheck("^(\\S+) (\\S+) (=|~|!~|1~) (.*)$");

bool holds(const QMap<QString, QString> &found, const QString &check, QString *why)
{
    const QRegularExpressionMatch m = kCheck.match(check);
    if (!m.hasMatch()) {
        *why = "bad check " + check;
        return false;
    }
    const QString value = found.value(m.captured(1) + ' ' + m.captured(2));
    const QString op = m.captured(3), text = m.captured(4);
    const bool ok = op == "="    ? value == text
                    : op == "~"  ? value.contains(text)
                    : op == "!~" ? !value.contains(text)
                                 : value.count(text) == 1;
    *why = check + "\n  heard: " + value;
    return ok;
}

// The readings the exact checks of focus and windows steps name: the driver's keys do not wait
// for the program, those steps wait for them.
QJsonObject awaitedReadings(const QStringList &checks)
{
    QJsonObject awaited;
    for (const QString &check : checks) {
        const QRegularExpressionMatch m = kCheck.match(check);
        if (!m.hasMatch() || m.captured(3) != "=")
            continue;
        const QString step = m.captured(1);
        if (step.startsWith("windows")) {
            awaited[step] = m.captured(4);
        } else if (step.startsWith("focus")) {
            QJsonObject fields = awaited[step].toObject();
            fields[m.captured(2)] = m.captured(4);
            awaited[step] = fields;
        }
    }
    return awaited;
}

const QString kStale = QString::fromUtf8("résultat périmé : calculé pour 170 cm et 65 kg");
} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT
    X11Session m_session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));
    }

    void walks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("checks");
        QStringList toBoyd;
        for (int i = 0; i < 5; ++i)
            toBoyd << "key:Tab";
        QTest::newRow("Tab to the results: each value whole, its unit in words")
            << (toBoyd + QStringList{"focus#boyd", "key:Tab", "focus#dubois"})
            << QStringList{"focus#boyd name = Formule de BOYD",
                           "focus#boyd text = " + reference::results170x65[reference::Boyd],
                           "focus#boyd description = Surface corporelle en mètres carrés",
                           "focus#dubois text = " + reference::results170x65[reference::Dubois],
                           "focus#dubois description !~ m2"};
        QTest::newRow("Alt+T, Up, Tab: the results said out of date")
            << QStringList{"key:alt+t", "key:Up", "key:Tab", "focus"}
            << QStringList{"focus role = text", "focus name = Index de masse corporelle",
                           "focus description ~ " + kStale};
        QTest::newRow("F9: the new results announced where the focus is, once")
            << QStringList{"key:alt+t", "key:Up", "listen", "key:F9", "heard", "focus"}
            << QStringList{"heard descriptions 1~ Taille en centimètres: Résultats calculés pour "
                           "171 cm et 65 kg : indice de masse corporelle ",
                           "heard descriptions ~ kilogrammes par mètre carré ; surfaces "
                           "corporelles en mètres carrés : BOYD ",
                           "focus name = Taille en centimètres", "focus text = 171"};
        QTest::newRow("Ctrl+P with stale results: the question says so")
            << QStringList{"key:alt+t", "key:Up", "key:ctrl+p", "windows", "dump", "key:Escape"}
            << QStringList{"windows count = 2",
                           "dump names ~ Les résultats affichés ont été calculés pour 170 cm et "
                           "65 kg, et non pour la taille et le poids saisis."};
        QTest::newRow("31/02/2030, then Tab: the date's fault")
            << QStringList{"key:Tab",    "key:Tab", "key:Tab", "key:Home",   "key:3",     "key:1",
                           "key:0",      "key:2",   "key:2",   "key:0",      "key:3",     "key:0",
                           "focus#date", "key:Tab", "windows", "dump#error", "key:Return"}
            << QStringList{"focus#date text = 31/02/2030", "windows count = 2",
                           "dump#error names ~ février 2030 n'a que 28 jours"};
        QTest::newRow("an empty date is empty, not its mask")
            << QStringList{"key:ctrl+n", "key:Tab", "key:Tab", "focus"}
            << QStringList{"focus name = Date de naissance", "focus text = "};
        QTest::newRow("the formula sheet by Tab")
            << QStringList{"key:F1",  "wait:Formules de surface corporelle",
                           "focus#1", "key:Tab",
                           "focus#2", "key:Escape"}
            << QStringList{"focus#1 name = Surface = 0,0003207 x ( Poids x 1000 ) puissance ( "
                           "0,7285 - 0,0188 x log( Poids x 1000 ) ) x Taille puissance 0,3",
                           "focus#1 description = Formule de Boyd",
                           "focus#2 name = Surface = 0,007184 x Poids puissance 0,425 x Taille "
                           "puissance 0,725"};
        QTest::newRow("the about window's links by Tab, with their addresses")
            << QStringList{"key:shift+F1", "wait:A propos", "focus#1",
                           "key:Tab",      "focus#2",       "key:Escape"}
            << QStringList{"focus#1 role = link", "focus#2 role = link",
                           "focus#1 name = Site Web de l'auteur : https://www.example.org/",
                           "focus#2 name = Adresse électronique de l'auteur : contact@example.org"};
    }
    void walks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, checks);
        QString log;
        const QList<QJsonObject> lines =
            atspiLines(m_session, steps, &log, 1, awaitedReadings(checks));
        QVERIFY2(!lines.isEmpty(), qPrintable(log));
        const QMap<QString, QString> found = heard(lines);
        for (const QString &check : checks) {
            QString why;
            QVERIFY2(holds(found, check, &why), qPrintable(why));
        }
    }
};

MENSOLIN_TEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
