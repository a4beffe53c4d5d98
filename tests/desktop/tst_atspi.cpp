// What a screen reader finds on the accessibility bus (AT-SPI) when the installed program runs:
// every row of the accessible-name table on its control, the roles and actions the toolkit
// gives the painted controls, and the main window's tab order as the focus moves.

#include "TestMain.h"
#include "X11Session.h"

#include "Accessibility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
struct Node {
    QString step, window, role, name, description;
    QStringList actions;
};

// One session of the driver script on a private D-Bus session bus; its JSON lines.
QList<Node> atspiSession(const X11Session &session, const QStringList &steps, QString *log)
{
    QProcessEnvironment env = session.environment(1);
    const ToolRun run =
        runTool("dbus-run-session",
                QStringList{"--", "/usr/bin/python3",
                            QString(MENSOLIN_SOURCE_DIR) + "/tests/desktop/atspi_session.py",
                            session.exe()} +
                    steps,
                env, 120000);
    *log = run.output;
    QList<Node> nodes;
    for (const QString &line : run.output.split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        if (o.isEmpty())
            continue;
        Node n{o["step"].toString(), o["window"].toString(),      o["role"].toString(),
               o["name"].toString(), o["description"].toString(), {}};
        for (const auto &a : o["actions"].toArray())
            n.actions << a.toString();
        nodes << n;
    }
    if (run.exitCode != 0)
        nodes.clear();
    return nodes;
}

const AccessibleText *row(const char *window, const char *control)
{
    for (const AccessibleText &r : AccessibleTexts())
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

    // A label and its field may share a name ("Nom"); the description tells them apart.
    const Node *find(const QString &window, const QString &name, const QString &description) const
    {
        // Into the stored list itself: a copy from value() would die with the loop.
        const auto dump = m_dumps.constFind(window);
        if (dump == m_dumps.cend())
            return nullptr;
        for (const Node &n : *dump)
            if (n.name == name && n.description == description)
                return &n;
        return nullptr;
    }
    const Node *findRow(const QString &window, const QString &control) const
    {
        const AccessibleText *r = row(qPrintable(window), qPrintable(control));
        return r ? find(window, QString::fromUtf8(r->name), QString::fromUtf8(r->description))
                 : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString log;
        QVERIFY2(m_session.install(&log), qPrintable(log));

        QStringList steps{"dump"};
        for (int i = 0; i < 12; ++i)
            steps << "key:Tab"
                  << "focus";
        const QList<Node> main = atspiSession(m_session, steps, &log);
        QVERIFY2(!main.isEmpty(), qPrintable(log));
        for (const Node &n : main) {
            if (n.step == "focus")
                m_focus << n.name;
            else
                m_dumps["Tprogramform"] << n;
        }

        const struct {
            const char *window, *command;
        } modal[] = {{"ProposForm", "Image7"}, {"FormuleForm", "Image2"}};
        for (const auto &m : modal) {
            const QList<Node> nodes = atspiSession(m_session,
                                                   {"press:" + nameOf("Tprogramform", m.command),
                                                    "wait:" + nameOf(m.window, ""), "dump"},
                                                   &log);
            QVERIFY2(!nodes.isEmpty(), qPrintable(log));
            for (const Node &n : nodes)
                if (n.window == nameOf(m.window, ""))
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
        for (const AccessibleText &r : AccessibleTexts())
            QTest::addRow("%s/%s", r.window, r.control)
                << r.window << QString::fromUtf8(r.name) << QString::fromUtf8(r.description);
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
        for (const char *field :
             {"EditNOM", "EditNAISSANCE", "EDITTAILLE", "EDITIMC", "EDITMOSTELLER"})
            QTest::addRow("field %s", field) << "Tprogramform" << field << "text" << false;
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
        QTest::newRow("formula sheet unit") << "FormuleForm"
                                            << "Poids : kg";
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

    // Tab walks the identity fields and the results in their order, then wraps to the surname;
    // the spin fields, the strip and the chart are skipped.
    void tabOrder()
    {
        QStringList expected;
        for (const char *c :
             {"EditNOM", "EditPRENOM", "EditNAISSANCE", "EditEXAMEN", "EDITBOYD", "EDITDUBOIS",
              "EDITGEHAN", "EDITHAYCOCK", "EDITMOSTELLER", "EDITIMC", "EditNOM"})
            expected << nameOf("Tprogramform", c);
        const qsizetype start = m_focus.indexOf(expected.front());
        QVERIFY2(start >= 0 && start + expected.size() <= m_focus.size(),
                 qPrintable(m_focus.join(" | ")));
        QCOMPARE(m_focus.mid(start, expected.size()), expected);
    }
};

MENSOLIN_TEST_MAIN(TestAtspi)
#include "tst_atspi.moc"
