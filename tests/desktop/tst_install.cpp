// The installed tree as a desktop sees it: the executable, the menu entry, the icon theme
// files and the AppStream metainfo, each where the freedesktop standards look for them, and both
// validators content with them.

#include "tests/support/Installed.h"
#include "tests/support/TestMain.h"

#include <QFileInfo>
#include <QImage>
#include <QXmlStreamReader>

class TestInstall : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    QString m_usr;

    QString metainfoValue(const QString &element, const QString &attribute,
                          const QString &value) const
    {
        QFile file(m_usr + "/share/metainfo/" + kAppId + ".metainfo.xml");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element &&
                (attribute.isEmpty() || xml.attributes().value(attribute) == value))
                return xml.readElementText().trimmed();
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const ToolRun run = installInto(m_root.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        m_usr = m_root.path() + "/usr";
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program in bin") << "bin/mensolin" << true;
        QTest::newRow("batch command in bin") << "bin/mensolin-calcul" << true;
        QTest::newRow("core library") << libDir() + "/libmensolin_calc.a" << false;
        QTest::newRow("core header") << "include/mensolin-calcul/calc/TexteResultat.h" << false;
        QTest::newRow("CMake package")
            << libDir() + "/cmake/MensolinCalcul/MensolinCalculConfig.cmake" << false;
        QTest::newRow("pkg-config file") << libDir() + "/pkgconfig/mensolin-calcul.pc" << false;
        QTest::newRow("menu entry") << "share/applications/" + kAppId + ".desktop" << false;
        QTest::newRow("AppStream metainfo")
            << "share/metainfo/" + kAppId + ".metainfo.xml" << false;
        QTest::newRow("scalable icon")
            << "share/icons/hicolor/scalable/apps/" + kAppId + ".svg" << false;
        QTest::newRow("copyright file") << "share/doc/mensolin/copyright" << false;
        QTest::newRow("French manual page") << "share/man/fr/man1/mensolin.1.gz" << false;
    }
    void installedFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(m_usr + '/' + path);
        QVERIFY2(info.isFile(), qPrintable(info.filePath()));
        QVERIFY(info.size() > 0);
        QCOMPARE(info.isExecutable(), executable);
    }

    // The program prints through a module it opens at the first print, from lib/<arch>/mensolin/
    // beside its bin/; nothing in the installed program leads back to the build tree.
    void printingModuleBesideTheProgram()
    {
        const QString module = printingModuleOf(m_usr + "/bin/mensolin");
        QCOMPARE(module, m_usr + "/" + libDir() + "/mensolin/libmensolin_printing.so");
        const ToolRun dynamic = runTool("readelf", {"--dynamic", m_usr + "/bin/mensolin"});
        QCOMPARE(dynamic.exitCode, 0);
        QVERIFY2(!dynamic.output.contains(MENSOLIN_BUILD_DIR), qPrintable(dynamic.output));
    }

    // Each theme size is a real rendering of that size: rounded corners mostly transparent, an
    // opaque middle, so a blank or stretched file is caught.
    void pngIcons_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void pngIcons()
    {
        QFETCH(int, size);
        const QString path =
            QString("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(m_usr).arg(size).arg(kAppId);
        QImage image;
        QVERIFY2(image.load(path, "PNG"), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // At the smallest sizes antialiasing covers part of the corner pixel.
        QVERIFY(qAlpha(image.pixel(0, 0)) < 128);
        QVERIFY(qAlpha(image.pixel(size - 1, size - 1)) < 128);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }

    void validators_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << "desktop-file-validate" << QStringList{"share/applications/" + kAppId + ".desktop"};
        QTest::newRow("appstreamcli validate")
            << "appstreamcli"
            << QStringList{"validate", "--no-net", "--pedantic",
                           "share/metainfo/" + kAppId + ".metainfo.xml"};
        // The tree check also ties the metainfo to the installed menu entry and icons.
        QTest::newRow("appstreamcli validate-tree")
            << "appstreamcli" << QStringList{"validate-tree", "--no-net", "."};
    }
    void validators()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        arguments.last().prepend(m_usr + '/'); // a path in the installed tree
        const ToolRun run =
            runTool(tool, arguments, QProcessEnvironment::systemEnvironment(), 120000);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    }

    void desktopEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("type") << "Type"
                              << "Application";
        QTest::newRow("name") << "Name"
                              << "MENSOLIN";
        QTest::newRow("French generic name") << "GenericName"
                                             << "Calcul de la surface corporelle";
        QTest::newRow("icon from the theme") << "Icon" << kAppId;
        QTest::newRow("no arguments, no terminal") << "Terminal"
                                                   << "false";
        QTest::newRow("medical science menus") << "Categories"
                                               << "Science;MedicalSoftware;";
        QTest::newRow("task bar match") << "StartupWMClass"
                                        << "mensolin";
    }
    void desktopEntry()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto entry = readDesktopEntry(m_usr + "/share/applications/" + kAppId + ".desktop");
        QCOMPARE(entry.value(key), expected);
    }

    // The menu's command and icon name what was installed, and the comment is French.
    void menuEntryResolves()
    {
        const auto entry = readDesktopEntry(m_usr + "/share/applications/" + kAppId + ".desktop");
        const QString command = entry.value("Exec");
        QVERIFY(!command.contains(' ')); // the program takes no arguments, not even %f
        QVERIFY(QFileInfo(m_usr + "/bin/" + command).isExecutable());
        QVERIFY(
            QFileInfo(m_usr + "/share/icons/hicolor/scalable/apps/" + entry.value("Icon") + ".svg")
                .isFile());
        QVERIFY2(entry.value("Comment").contains("surface corporelle"),
                 qPrintable(entry.value("Comment")));
    }

    void metainfoMatchesEntry()
    {
        QCOMPARE(metainfoValue("id", {}, {}), kAppId);
        QCOMPARE(metainfoValue("launchable", "type", "desktop-id"), kAppId + ".desktop");
        const auto entry = readDesktopEntry(m_usr + "/share/applications/" + kAppId + ".desktop");
        QCOMPARE(metainfoValue("binary", {}, {}), entry.value("Exec"));
        QCOMPARE(metainfoValue("name", {}, {}), entry.value("Name"));
    }

    // The software centres show the author of the credits and the main window's screenshot,
    // an image on the web address with a French caption and the window's size.
    void metainfoCredits()
    {
        QCOMPARE(metainfoValue("developer_name", {}, {}), QString("Dr Auteur Exemple"));
        QCOMPARE(metainfoValue("url", "type", "homepage"), QString("https://www.example.org/"));
        QCOMPARE(metainfoValue("image", "type", "source"),
                 QString("https://www.example.org/mensolin/mensolin.png"));
        QVERIFY(metainfoValue("caption", {}, {}).startsWith("La fenêtre principale"));
        QFile file(m_usr + "/share/metainfo/" + kAppId + ".metainfo.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"image") {
                QCOMPARE(xml.attributes().value("width").toString(), QString("769"));
                QCOMPARE(xml.attributes().value("height").toString(), QString("566"));
            }
    }
};

MENSOLIN_TEST_MAIN(TestInstall)
#include "tst_install.moc"
