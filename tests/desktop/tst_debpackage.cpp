// The Debian package that CPack builds: its control fields, the run-time dependencies that
// dpkg-shlibdeps computed from the linked libraries next to the ones it cannot see, and the
// files it carries.

#include "tests/support/Installed.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>

class TestDebPackage : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_out;
    QString m_deb;
    QString m_lintian; // lintian's report on the package, informational tags too
    int m_lintianStatus = -1;

    QString field(const QString &name) const
    {
        return runTool("dpkg-deb", {"--field", m_deb, name}).output.trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        const ToolRun run =
            runTool("cpack", {"--config", QString(MENSOLIN_BUILD_DIR) + "/CPackConfig.cmake", "-G",
                              "DEB", "-B", m_out.path()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QStringList debs = QDir(m_out.path()).entryList({"*.deb"}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        m_deb = m_out.filePath(debs.front());
        const ToolRun lintian =
            runTool("lintian", {"--fail-on", "error,warning", "--display-info", m_deb});
        m_lintianStatus = lintian.exitCode;
        m_lintian = lintian.output;
    }

    void controlFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("package") << "Package"
                                 << "mensolin";
        QTest::newRow("version of the project, Debian release 1") << "Version"
                                                                  << "1.0-1";
        // The processor the build is for (arm64 in a cross build), not the building machine's.
        QTest::newRow("the target's architecture") << "Architecture" << MENSOLIN_DEB_ARCHITECTURE;
        QTest::newRow("section") << "Section"
                                 << "science";
        QTest::newRow("placeholder maintainer, the author of the credits")
            << "Maintainer"
            << "Dr Auteur Exemple <contact@example.org>";
        QTest::newRow("home page, the credits' web address") << "Homepage"
                                                             << "https://www.example.org/";
    }
    void controlFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(field(name), expected);
    }

    // A computed entry carries the version floor from the library's shlibs/symbols file; the
    // ones written by hand (loaded at run time, invisible to shlibdeps) carry none.
    void depends_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("computed");
        for (const char *lib : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6",
                                "libqt6widgets6", "libqt6svg6", "libcups2", "libmpfr6"})
            QTest::newRow(lib) << lib << true;
        for (const char *pkg : {"fonts-liberation2", "fonts-dejavu-core", "fonts-urw-base35",
                                "qt6-translations-l10n", "libxtst6"})
            QTest::newRow(pkg) << pkg << false;
    }
    void depends()
    {
        QFETCH(QString, package);
        QFETCH(bool, computed);
        const QStringList entries = field("Depends").split(QRegularExpression(",\\s*"));
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.section(' ', 0, 0) == package;
        });
        QVERIFY2(it != entries.end(), qPrintable(field("Depends")));
        QCOMPARE(QRegularExpression("^\\S+ \\(>= [0-9][^)]*\\)$").match(*it).hasMatch(), computed);
    }

    // The page is made by QPdfWriter and sent with libcups: Qt's print support is not needed.
    void printSupportIsNotNeeded()
    {
        const QStringList entries = field("Depends").split(QRegularExpression(",\\s*"));
        QVERIFY(!entries.isEmpty());
        for (const QString &e : entries)
            QVERIFY2(e.section(' ', 0, 0) != "libqt6printsupport6", qPrintable(field("Depends")));
    }

    void contents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        QTest::newRow("program") << "./usr/bin/mensolin"
                                 << "-rwxr-xr-x";
        QTest::newRow("menu entry") << "./usr/share/applications/" + kAppId + ".desktop"
                                    << "-rw-r--r--";
        QTest::newRow("metainfo") << "./usr/share/metainfo/" + kAppId + ".metainfo.xml"
                                  << "-rw-r--r--";
        QTest::newRow("scalable icon")
            << "./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg"
            << "-rw-r--r--";
        QTest::newRow("48 px icon") << "./usr/share/icons/hicolor/48x48/apps/" + kAppId + ".png"
                                    << "-rw-r--r--";
        // The batch command, and the computing core for other programs in the same package.
        QTest::newRow("batch command") << "./usr/bin/mensolin-calcul"
                                       << "-rwxr-xr-x";
        QTest::newRow("core library") << "./usr/" + libDir() + "/libmensolin_calc.a"
                                      << "-rw-r--r--";
        QTest::newRow("core header") << "./usr/include/mensolin-calcul/calc/BodyMeasurement.h"
                                     << "-rw-r--r--";
        QTest::newRow("CMake package")
            << "./usr/" + libDir() + "/cmake/MensolinCalcul/MensolinCalculConfig.cmake"
            << "-rw-r--r--";
        QTest::newRow("pkg-config file") << "./usr/" + libDir() + "/pkgconfig/mensolin-calcul.pc"
                                         << "-rw-r--r--";
        QTest::newRow("copyright file") << "./usr/share/doc/mensolin/copyright"
                                        << "-rw-r--r--";
        QTest::newRow("Debian changelog") << "./usr/share/doc/mensolin/changelog.Debian.gz"
                                          << "-rw-r--r--";
        QTest::newRow("lintian's explanations") << "./usr/share/lintian/overrides/mensolin"
                                                << "-rw-r--r--";
        QTest::newRow("French manual page") << "./usr/share/man/fr/man1/mensolin.1.gz"
                                            << "-rw-r--r--";
        QTest::newRow("batch command's manual page")
            << "./usr/share/man/fr/man1/mensolin-calcul.1.gz"
            << "-rw-r--r--";
    }
    void contents()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        const ToolRun run = runTool("dpkg-deb", {"--contents", m_deb});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.output.split('\n');
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString &l) { return l.endsWith(' ' + path); });
        QVERIFY2(it != lines.end(), qPrintable(run.output));
        QVERIFY2(it->startsWith(mode + " root/root"), qPrintable(*it));
    }

    // The pages are French: man reads man1/ as English, so they are under fr/ only.
    void manualPagesOnlyInFrench()
    {
        const ToolRun run = runTool("dpkg-deb", {"--contents", m_deb});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.output.contains(" ./usr/share/man/fr/man1/"));
        for (const QString &line : run.output.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(!line.contains(" ./usr/share/man/man"), qPrintable(line));
    }

    // The extended description whole, its ";" too, in lines a terminal of 80 columns shows.
    void description()
    {
        const QStringList lines = field("Description").split('\n');
        QCOMPARE(lines.front(),
                 "calcul de l'indice de masse corporelle et de la surface corporelle");
        QVERIFY(
            lines.join('\n').contains(" des fichiers CSV entiers ; la bibliothèque du calcul,"));
        QVERIFY(lines.back().endsWith("d'autres programmes."));
        for (const QString &line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // The newest entry of the Debian changelog is this package's version, by its maintainer.
    void changelog()
    {
        QTemporaryDir tree;
        QCOMPARE(runTool("dpkg-deb", {"--extract", m_deb, tree.path()}).exitCode, 0);
        const QString file = tree.path() + "/usr/share/doc/mensolin/changelog.Debian.gz";
        const ToolRun parsed = runTool("dpkg-parsechangelog", {"--file", file});
        QCOMPARE(parsed.exitCode, 0);
        QVERIFY2(parsed.output.contains("\nVersion: 1.0-1\n"), qPrintable(parsed.output));
        QVERIFY2(parsed.output.contains("\nMaintainer: " + field("Maintainer") + "\n"),
                 qPrintable(parsed.output));
        QVERIFY2(parsed.output.contains("\nDate: Mon, 15 Jan 2024 "), qPrintable(parsed.output));
    }

    // Debian's package checker finds no error and no warning, except those the package explains
    // in its overrides, and each of those still applies (lintian reports one that matches
    // nothing at the info level).
    void lintian()
    {
        QStringList reported;
        for (const QString &line : m_lintian.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("E:") || line.startsWith("W:") || line.contains("-override"))
                reported << line;
        // The lines that matter alone: QTest cuts a long message.
        QVERIFY2(m_lintianStatus == 0 && reported.isEmpty(),
                 qPrintable(reported.isEmpty() ? m_lintian.right(500) : reported.join('\n')));
    }

    // Every binary is hardened as Debian's own: lintian's informational hardening tags name
    // none of them.
    void hardening_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("bound at start-up (-z now)") << "hardening-no-bindnow";
        QTest::newRow("fortified C library calls") << "hardening-no-fortify-functions";
        QTest::newRow("read-only relocations") << "hardening-no-relro";
        QTest::newRow("position-independent") << "hardening-no-pie";
    }
    void hardening()
    {
        QFETCH(QString, tag);
#ifdef MENSOLIN_SANITIZED
        // The sanitizers check the C library's calls themselves; that build does not fortify them.
        if (tag == "hardening-no-fortify-functions")
            QSKIP("a sanitizer build: the C library's calls are not fortified there");
#endif
        QVERIFY2(m_lintianStatus >= 0, qPrintable(m_lintian));
        for (const QString &line : m_lintian.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(!line.contains(' ' + tag + ' '), qPrintable(line));
    }

    // The copyright file is machine-readable (DEP-5): its header paragraph names the format, the
    // upstream contact is the package's maintainer, and the one files paragraph covers all.
    void copyrightFile()
    {
        QTemporaryDir tree;
        QCOMPARE(runTool("dpkg-deb", {"--extract", m_deb, tree.path()}).exitCode, 0);
        QFile file(tree.path() + "/usr/share/doc/mensolin/copyright");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList paragraphs = QString::fromUtf8(file.readAll()).split("\n\n");
        QCOMPARE(paragraphs.size(), 2);
        const auto fieldOf = [](const QString &paragraph, const QString &name) {
            for (const QString &line : paragraph.split('\n'))
                if (line.startsWith(name + ": "))
                    return line.mid(name.size() + 2);
            return QString();
        };
        QCOMPARE(fieldOf(paragraphs[0], "Format"),
                 QString("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
        QCOMPARE(fieldOf(paragraphs[0], "Upstream-Name"), QString("MENSOLIN"));
        QCOMPARE(fieldOf(paragraphs[0], "Upstream-Contact"), field("Maintainer"));
        QCOMPARE(fieldOf(paragraphs[1], "Files"), QString("*"));
        QCOMPARE(fieldOf(paragraphs[1], "Copyright"), QString("2024 Exemple Santé"));
        QVERIFY(!fieldOf(paragraphs[1], "License").isEmpty());
        // Every continuation line of the licence text is indented, as the format requires.
        for (const QString &line : paragraphs[1].split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.contains(": ") || line.startsWith(' '), qPrintable(line));
    }

    // The manual pages are well-formed for groff (no warning at the strictest level) and
    // document the program's options.
    void manualPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("mensolin(1)")
            << "mensolin" << QStringList{"--help",   "--version", "MENSOLIN 1.0", "code 2",
                                         "Imprimer", "PDF",       "Quitter"};
        QTest::newRow("mensolin-calcul(1)")
            << "mensolin-calcul" << QStringList{"--point", "taille;poids;imc", "CODE DE RETOUR"};
    }
    void manualPages()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, mentions);
        QTemporaryDir tree;
        QCOMPARE(runTool("dpkg-deb", {"--extract", m_deb, tree.path()}).exitCode, 0);
        const QString gz = tree.path() + "/usr/share/man/fr/man1/" + page + ".1.gz";
        QCOMPARE(runTool("gzip", {"-d", "-k", gz}).exitCode, 0);
        const QString source = gz.chopped(3);
        const ToolRun check =
            runTool("groff", {"-man", "-Tutf8", "-K", "utf8", "-ww", "-z", source});
        QVERIFY2(check.exitCode == 0 && check.output.isEmpty(), qPrintable(check.output));
        // Plain text, no overstrike for bold; groff writes some hyphens as U+2010 and minus
        // signs as U+2212, which are compared as plain ones.
        const ToolRun text =
            runTool("groff", {"-man", "-Tutf8", "-K", "utf8", "-P", "-cbou", source});
        QCOMPARE(text.exitCode, 0);
        QString rendered = text.output;
        rendered.replace(QChar(0x2010), '-').replace(QChar(0x2212), '-');
        for (const QString &m : mentions)
            QVERIFY2(rendered.contains(m), qPrintable(m));
    }

    // Nothing from the build tree leaks into the package: only /usr, and no debug sections.
    void onlyInstalledFiles()
    {
        const ToolRun run = runTool("dpkg-deb", {"--contents", m_deb});
        for (const QString &line : run.output.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.section(' ', -1).startsWith("./usr/"), qPrintable(line));
        QTemporaryDir tree;
        QCOMPARE(runTool("dpkg-deb", {"--extract", m_deb, tree.path()}).exitCode, 0);
        const ToolRun sections =
            runTool("readelf", {"--sections", tree.path() + "/usr/bin/mensolin"});
        QCOMPARE(sections.exitCode, 0);
        QVERIFY2(!sections.output.contains(".debug_info"), "the packaged program is not stripped");
        // The printing module, opened at the first print, comes with the program, in
        // lib/<arch>/mensolin/ beside its bin/.
        QCOMPARE(printingModuleOf(tree.path() + "/usr/bin/mensolin"),
                 tree.path() + "/usr/" + libDir() + "/mensolin/libmensolin_printing.so");
    }
};

MENSOLIN_TEST_MAIN(TestDebPackage)
#include "tst_debpackage.moc"
