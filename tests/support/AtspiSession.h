#pragma once
// The installed program driven through the accessibility bus, as a screen reader does, by
// atspi_session.py (its steps are listed there) on a private D-Bus session bus: the JSON lines
// the steps print. Keys go to the program through the X server, as a user types them.

#include "tests/support/X11Session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcessEnvironment>

// The lines of one session, empty when the driver failed; `log` gets all its output. The keys
// do not wait for the program: a step that reads after one names in `awaited` what it should
// read (step: the text, focused name or window count, or an object of the fields its line must
// hold), and waits for it.
inline QList<QJsonObject> atspiLines(const X11Session &session, const QStringList &steps,
                                     QString *log, double scale, const QJsonObject &awaited)
{
    QProcessEnvironment environment = session.environment(scale);
    if (!awaited.isEmpty())
        environment.insert("MENSOLIN_ATSPI_AWAIT", QString::fromUtf8(QJsonDocument(awaited).toJson(
                                                       QJsonDocument::Compact)));
    // The driver imports Debian's pyatspi, which only the system's own interpreter has.
    const ToolRun run =
        runTool("dbus-run-session",
                QStringList{"--", "/usr/bin/python3",
                            QString(MENSOLIN_SOURCE_DIR) + "/tests/support/atspi_session.py",
                            session.exe()} +
                    steps,
                environment, 120000);
    *log = run.output;
    QList<QJsonObject> lines;
    if (run.exitCode != 0)
        return lines;
    for (const QString &line : run.output.split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        if (!o.isEmpty())
            lines << o;
    }
    return lines;
}

// The same, each step awaiting a text: the text, focused name or window count it should read.
inline QList<QJsonObject> atspiLines(const X11Session &session, const QStringList &steps,
                                     QString *log, double scale = 1,
                                     const QMap<QString, QString> &awaited = {})
{
    QJsonObject readings;
    for (auto it = awaited.begin(); it != awaited.end(); ++it)
        readings[it.key()] = it.value();
    return atspiLines(session, steps, log, scale, readings);
}
