#pragma once
// Helpers of the desktop tests: the program installed from the build tree into a private
// DESTDIR with the /usr prefix a package uses.

#include "tests/support/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// `cmake --install` of the build tree into root (DESTDIR), prefix /usr.
inline ToolRun installInto(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", root);
    return runTool("cmake", {"--install", MENSOLIN_BUILD_DIR, "--prefix", "/usr"}, env);
}

inline const QString kAppId = QStringLiteral("org.example.mensolin");

// The libraries' folder under the prefix, as the build chose it for the processor it builds for:
// lib/x86_64-linux-gnu on a PC (MENSOLIN_INSTALL_LIBDIR, from CMake's GNUInstallDirs).
inline QString libDir() { return QStringLiteral(MENSOLIN_INSTALL_LIBDIR); }

// The keys of a desktop entry's [Desktop Entry] group, values as written (no list splitting).
inline QMap<QString, QString> readDesktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('['))
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && !line.startsWith('#') && line.contains('='))
            keys.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1));
    }
    return keys;
}

// The printing module that the program at `program` opens at its first print: the one in
// lib/<arch>/mensolin/ beside the program's bin/. Empty when there is none.
inline QString printingModuleOf(const QString &program)
{
    const QFileInfo module(QFileInfo(program).absolutePath() + "/../" + libDir() +
                           "/mensolin/libmensolin_printing.so");
    return module.isFile() ? QDir::cleanPath(module.absoluteFilePath()) : QString();
}
