// What a screen reader finds on the accessibility bus (AT-SPI) when the installed program runs:
// every row of the accessible-name table on its control, the roles and actions the toolkit
// gives the painted controls, each result row as one named field, the formulas as text, the
// credential on show, the links' addresses, the spin fields' values, every window where the X
// server has it, and the main window's tab order as the focus moves.

#include "tests/support/AtspiSession.h"
#include "tests/support/TestMain.h"

#include "Credits.h"
#include "app/Accessibility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
struct Node {
    QString step, window, role, name, description;
    QStringList actions;
};

// The objects a session's lines describe.
QList<Node> atspiSession(const QList<QJsonObject> &lines)
{
    QList<Node> nodes;
    for (const QJsonObject &o : lines) {
        Node n{o["step"].toString(), o["window"].toString(),      o["role"].toString(),
               o["name"].toString(), o["description"].toString(), {}};
        for (const auto &a : o["actions"].toArray())
            n.actions << a.toString();
        nodes << n;
    }
    return nodes;
}

const AccessibleText *row(const char *window, const char *control)
{
    for (const AccessibleText &r : accessibleTexts())
        if (qstrcmp(r.window, window) == 0 && qstrcmp(r.control, control) == 0)
            return &r;
    return nullptr;
}
QString nameOf(const char *window, const char *control)
{
    const AccessibleText *r = row(window, control);
    return r ? QString::fromUtf8(r->name) : QString();
}
} // namespace

class TestAtspi : public QObject {
    Q_OBJECT
private:
    X11Session m_session;
    QMap<QString, QList<Node>> m_dumps; // by window objectName
    QStringList m_focus;                // focused object's name after each Tab
    QList<QJsonObject> m_lines;         // every line of every session
    // Each window's extents on the bus and the program's X windows, as the session read them
    // after the window showed.
    QMap<QString, QJsonArray> m_extents, m_xwindows;

    // A label and its field may share a name ("Nom"); the description tells them apart. A
    // name or description with %1 stands for one with the link's address there (%v: the chart's
    // values); an empty name for the fading text's, one of the credentials.
    const Node *find(const QString &window, const QString &name, const QString &description) const
    {
        // Into the stored list itself: a copy from value() would die with the loop.
        const auto dump = m_dumps.constFind(window);
        if (dump == m_dumps.cend())
            return nullptr;
        for (const Node &n : *dump) {
            const bool named =
                name.isEmpty() ? credentials().contains(n.name) : filled(n.name, name);
            if (named && filled(n.description, description))
                return &n;
        }
        return nullptr;
    }
    // Whether a text is the pattern with whatever fills its one %1 (an address) or %v (the
    // chart's values).
    static bool filled(const QString &text, const QString &pattern)
    {
        const QStringList parts = pattern.split(QRegularExpression("%[1v]"));
        return parts.size() == 1 ? text == pattern
                                 : text.startsWith(parts.front()) && text.endsWith(parts.back()) &&
                                       text.size() > pattern.size() - 2;
    }
    static QStringList credentials()
    {
        QStringList lines;
        for (const char *line : Credits::kCredentials)
            lines << QString::fromUtf8(line);
        return lines;
    }
    // The names Tab reaches in turn from the surname, once round.
    static QStringList tabCycle()
    {
        QStringList names;
        for (const char *c :
             {"EditNOM", "EditPRENOM", "EditNAISSANCE", "EditEXAMEN", "EDITBOYD", "EDITDUBOIS",
              "EDITGEHAN", "EDITHAYCOCK", "EDITMOSTELLER", "EDITIMC", "AsUrlLabel1"})
            names << nameOf("Tprogramform", c).replace("%1", "contact@example.org");
        return names;
    }
    // The first line a step printed.
    QJsonObject line(const QString &step) const
    {
        for (const QJsonObject &o : m_lines)
            if (o["step"].toString() == step)
                return o;
        return {};
    }
    const Node *findRow(const QString &window, const QString &control) const
    {
        const AccessibleText *r = row(qPrintable(window), qPrintable(control));
        return r ? find(window, QString::fromUtf8(r->name), accessibleDescription(*r)) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));

        const QString height = nameOf("Tprogramform", "EDITTAILLE");
        const QString weight = nameOf("Tprogramform", "EDITPOIDS");
        QStringList steps{"extents:Tprogramform", "dump", "value:" + height, "value:" + weight};
        // Each focus step waits for the name the tab order gives it: the first Tab reaches the
        // surname.
        QJsonObject awaited;
        const QStringList cycle = tabCycle();
        for (int i = 1; i <= 13; ++i) {
            const QString focus = "focus#" + QString::number(i);
            steps << "key:Tab" << focus;
            awaited[focus] = cycle[(i - 1) % cycle.size()];
        }
        // The height stepped from the keyboard, and the weight by the field's own action.
        steps << "listen"
              << "key:alt+t"
              << "key:Next"
              << "key:Up"
              << "heard"
              << "value:" + height + "#after"
              << "text:" + height;
        awaited["heard"] = QJsonObject{{"values", QJsonArray{height, height}}};
        awaited["text:" + height] = "161";
        const QList<QJsonObject> main = atspiLines(m_session, steps, &log, 1, awaited);
        QVERIFY2(!main.isEmpty(), qPrintable(log));
        m_lines << main;
        for (const Node &n : atspiSession(main)) {
            if (n.step.startsWith("focus"))
                m_focus << n.name;
            else if (n.step == "dump")
                m_dumps["Tprogramform"] << n;
        }

        const struct {
            const char *window, *command;
        } modal[] = {{"ProposForm", "Image7"}, {"FormuleForm", "Image2"}};
        for (const auto &m : modal) {
            const QList<QJsonObject> lines =
                atspiLines(m_session,
                           {"press:" + nameOf("Tprogramform", m.command),
                            "wait:" + nameOf(m.window, ""), QString("extents:") + m.window, "dump"},
                           &log);
            QVERIFY2(!lines.isEmpty(), qPrintable(log));
            m_lines << lines;
            for (const Node &n : atspiSession(lines))
                if (n.step == "dump" && n.window == nameOf(m.window, ""))
                    m_dumps[m.window] << n;
        }
    }

    // Every row of the table reaches the bus on a control of its window; a renamed control or a
    // window that loses its names fails here with the row's tag.
    void tableOnTheBus_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        for (const AccessibleText &r : accessibleTexts())
            QTest::addRow("%s/%s", r.window, r.control)
                << r.window << QString::fromUtf8(r.name) << accessibleDescription(r);
    }
    void tableOnTheBus()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY2(find(window, name, description),
                 qPrintable("no object named " + name + " described " + description));
    }

    void roles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("pressable");
        for (const char *icon : {"Image5", "Image10", "Image11", "Image2", "Image7", "Image8"})
            QTest::addRow("command icon %s", icon)
                << "Tprogramform" << icon << "push button" << true;
        for (const char *field : {"EditNOM", "EditNAISSANCE", "EDITIMC", "EDITMOSTELLER"})
            QTest::addRow("field %s", field) << "Tprogramform" << field << "text" << false;
        for (const char *spin : {"EDITTAILLE", "EDITPOIDS"})
            QTest::addRow("spin field %s", spin)
                << "Tprogramform" << spin << "spin button" << false;
        QTest::newRow("chart") << "Tprogramform"
                               << "Chart1"
                               << "chart" << false;
        QTest::newRow("main e-mail link") << "Tprogramform"
                                          << "AsUrlLabel1"
                                          << "link" << true;
        QTest::newRow("web link") << "ProposForm"
                                  << "AsUrlLabel3"
                                  << "link" << true;
        QTest::newRow("author e-mail link") << "ProposForm"
                                            << "AsUrlLabel2"
                                            << "link" << true;
        QTest::newRow("fading credentials") << "ProposForm"
                                            << "TextFader1"
                                            << "label" << false;
        QTest::newRow("formula label") << "FormuleForm"
                                       << "OHSymbLabel6"
                                       << "label" << false;
        QTest::newRow("logo picture") << "FormuleForm"
                                      << "Image1"
                                      << "image" << false;
        for (const char *window : {"Tprogramform", "ProposForm", "FormuleForm"})
            QTest::addRow("window %s", window) << window << ""
                                               << "frame" << false;
    }
    void roles()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, role);
        QFETCH(bool, pressable);
        const Node *node = findRow(window, control);
        QVERIFY(node);
        QCOMPARE(node->role, role);
        QCOMPARE(node->actions.contains("Press", Qt::CaseInsensitive), pressable);
    }

    // A label is announced by its caption, as the window shows it.
    void labelsByCaption_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("surname label") << "Tprogramform"
                                       << "Nom";
        QTest::newRow("heading with its trailing blank") << "Tprogramform"
                                                         << "Calcul de la surface corporelle ";
        QTest::newRow("command caption") << "Tprogramform"
                                         << "Quitter";
        QTest::newRow("formula sheet unit, in words") << "FormuleForm"
                                                      << "Poids : en kilogrammes";
        QTest::newRow("about label") << "ProposForm"
                                     << "Site Web :";
    }
    void labelsByCaption()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        const Node *node = find(window, caption, QString());
        QVERIFY(node);
        QCOMPARE(node->role, QString("label"));
    }

    // Each result row is one field named by its whole caption and described with its unit; the
    // pieces the caption is drawn in, and the unit beside it, are not heard on their own.
    void resultRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::newRow("body mass index") << "Index de masse corporelle"
                                         << "kilogrammes par mètre carré";
        QTest::newRow("Boyd") << "Formule de BOYD"
                              << "mètres carrés";
        QTest::newRow("DuBois") << "Formule de DUBOIS"
                                << "mètres carrés";
        QTest::newRow("Gehan and George") << "Formule de GEHAN et GEORGE"
                                          << "mètres carrés";
        QTest::newRow("Haycock") << "Formule de HAYCOCK"
                                 << "mètres carrés";
        QTest::newRow("Mosteller") << "Formule de MOSTELLER"
                                   << "mètres carrés";
    }
    void resultRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QStringList fields, pieces;
        for (const Node &n : m_dumps.value("Tprogramform")) {
            if (n.name == name && n.role == "text" && n.description.contains(unit))
                fields << n.name;
            for (const char *piece : {"Formule de ", "Formule de", "BOYD", "GEHAN", "GEORGE",
                                      "Formule de GEHAN et ", "MOSTELLER", "m2", "kg/m2"})
                if (n.name == QString::fromUtf8(piece))
                    pieces << n.role + " " + n.name;
        }
        QCOMPARE(fields, QStringList{name});
        QCOMPARE(pieces, QStringList());
        // The label that shows the whole caption is the field's, not heard twice.
        QCOMPARE(std::count_if(m_dumps.value("Tprogramform").cbegin(),
                               m_dumps.value("Tprogramform").cend(),
                               [&](const Node &n) { return n.name == name; }),
                 1);
    }

    // The formula labels read their formulas aloud; "Surface = " before each is part of them.
    void formulaTexts_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("Boyd") << "Surface = 0,0003207 x ( Poids x 1000 ) puissance ( 0,7285 - "
                                 "0,0188 x log( Poids x 1000 ) ) x Taille puissance 0,3";
        QTest::newRow("DuBois")
            << "Surface = 0,007184 x Poids puissance 0,425 x Taille puissance 0,725";
        QTest::newRow("Gehan and George")
            << "Surface = 0,0235 x Poids puissance 0,51456 x Taille puissance 0,42246";
        QTest::newRow("Haycock")
            << "Surface = 0,024265 x Poids puissance 0,5378 x Taille puissance 0,3964";
        QTest::newRow("Mosteller") << "Surface = ( Poids x Taille / 3600 ) puissance 0,5";
    }
    void formulaTexts()
    {
        QFETCH(QString, formula);
        QStringList found;
        for (const Node &n : m_dumps.value("FormuleForm"))
            if (n.name == formula || n.name == "Surface = ")
                found << n.role + " " + n.name;
        QCOMPARE(found, QStringList{"label " + formula});
    }

    // The formula sheet in the order of its page: the title, each formula's name and then its
    // formula, the units block, the note.
    void formulaSheetInPageOrder()
    {
        QStringList order;
        for (const Node &n : m_dumps.value("FormuleForm"))
            if (n.role == "label")
                order << n.name.left(28);
        QCOMPARE(order, (QStringList{"Calcul de la surface corpore", "Formule de BOYD",
                                     "Surface = 0,0003207 x ( Poid", "Formule de DUBOIS",
                                     "Surface = 0,007184 x Poids p", "Formule de GEHAN et GEORGE",
                                     "Surface = 0,0235 x Poids pui", "Formule de HAYCOCK",
                                     "Surface = 0,024265 x Poids p", "Formule de MOSTELLER",
                                     "Surface = ( Poids x Taille /", "Unités de mesure",
                                     "Surface corporelle : en mètr", "Poids : en kilogrammes",
                                     "Taille : en centimètres", "La valeur moyenne de la surf"}));
    }

    // The credential on show names the fading strip; the links tell the address they open.
    void aboutTexts()
    {
        const QList<Node> about = m_dumps.value("ProposForm");
        const auto fader = std::find_if(about.cbegin(), about.cend(), [](const Node &n) {
            return n.description.startsWith("Diplômes et fonctions de l'auteur");
        });
        QVERIFY(fader != about.cend());
        QVERIFY2(credentials().contains(fader->name), qPrintable(fader->name));
        QStringList links;
        for (const Node &n : about)
            if (n.role == "link")
                links << n.name << n.description;
        for (const Node &n : m_dumps.value("Tprogramform"))
            if (n.role == "link")
                links << n.name << n.description;
        QCOMPARE(links, (QStringList{"Site Web de l'auteur : https://www.example.org/",
                                     "Ouvre https://www.example.org/ dans le navigateur par défaut",
                                     "Adresse électronique de l'auteur : contact@example.org",
                                     "Ouvre un nouveau message à contact@example.org dans le "
                                     "programme de messagerie",
                                     "Adresse électronique de contact : contact@example.org",
                                     "Ouvre un nouveau message à contact@example.org dans le "
                                     "programme de messagerie"}));
    }

    // Units are said in words: no name or description a screen reader reads spells one in
    // letters ("m2" would be heard "em deux").
    void unitsInWords()
    {
        const QRegularExpression letters("(^|[^\\w])(m2|kg/m2|kg|cm)($|[^\\w])");
        QStringList spelt;
        for (const QList<Node> &dump : std::as_const(m_dumps))
            for (const Node &n : dump)
                for (const QString &text : {n.name, n.description})
                    if (text.contains(letters))
                        spelt << n.window + ": " + text;
        QVERIFY2(spelt.isEmpty(), qPrintable(spelt.join(" | ")));
    }

    // The spin fields' Value interface: value, limits and step, and the value after the keys
    // stepped it (Page Down, then Up: 170 to 161), each step reported to the listener.
    void spinValues_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("height at start")
            << "value:" + nameOf("Tprogramform", "EDITTAILLE") << QList<double>{170, 30, 250, 1};
        QTest::newRow("weight at start")
            << "value:" + nameOf("Tprogramform", "EDITPOIDS") << QList<double>{65, 1, 200, 1};
        QTest::newRow("height after Page Down and Up")
            << "value:" + nameOf("Tprogramform", "EDITTAILLE") + "#after"
            << QList<double>{161, 30, 250, 1};
    }
    void spinValues()
    {
        QFETCH(QString, step);
        QFETCH(QList<double>, expected);
        const QJsonObject o = line(step);
        QVERIFY2(!o.isEmpty(), qPrintable(step));
        QCOMPARE((QList<double>{o["value"].toDouble(), o["minimum"].toDouble(),
                                o["maximum"].toDouble(), o["increment"].toDouble()}),
                 expected);
        if (!step.endsWith("#after"))
            return;
        QCOMPARE(line("text:" + nameOf("Tprogramform", "EDITTAILLE"))["text"].toString(),
                 QString("161"));
        // Each step was reported as it came.
        QCOMPARE(line("heard")["values"].toArray(),
                 QJsonArray(
                     {nameOf("Tprogramform", "EDITTAILLE"), nameOf("Tprogramform", "EDITTAILLE")}));
    }

    // Each window as the bus places it is where the X server has it, from its first show on.
    void extents_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("main window") << "Tprogramform"
                                     << "MENSOLIN";
        QTest::newRow("formula sheet") << "FormuleForm"
                                       << "Formules de surface corporelle";
        QTest::newRow("about window") << "ProposForm"
                                      << "A propos";
    }
    void extents()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QJsonArray onTheBus, xwindows;
        for (const QJsonObject &o : m_lines) {
            if (o["step"].toString() != "extents:" + window)
                continue;
            if (o["window"].toString() == name)
                onTheBus = o["extents"].toArray();
            if (o.contains("xwindows"))
                xwindows = o["xwindows"].toArray();
        }
        QCOMPARE(onTheBus.size(), 4);
        qInfo("%s on the bus at %d,%d, %d x %d", qPrintable(name), onTheBus[0].toInt(),
              onTheBus[1].toInt(), onTheBus[2].toInt(), onTheBus[3].toInt());
        QVERIFY2(xwindows.contains(onTheBus),
                 qPrintable(QJsonDocument(xwindows).toJson(QJsonDocument::Compact)));
    }

    // Tab walks the identity fields, the results in their order and the contact link (named with
    // its address), then wraps to the surname; the spin fields, the strip and the chart are
    // skipped.
    void tabOrder()
    {
        const QStringList expected = tabCycle() << tabCycle().front();
        const qsizetype start = m_focus.indexOf(expected.front());
        QVERIFY2(start >= 0 && start + expected.size() <= m_focus.size(),
                 qPrintable(m_focus.join(" | ")));
        QCOMPARE(m_focus.mid(start, expected.size()), expected);
    }
};

MENSOLIN_TEST_MAIN(TestAtspi)
#include "tst_atspi.moc"
