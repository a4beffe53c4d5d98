#include "app/PlatformStart.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace {

QtMessageHandler g_previous = nullptr;
// What Qt said went wrong before it gave up, in French.
QByteArray g_problems;

void note(const QString &problem) { g_problems += "mensolin : " + problem.toUtf8() + '\n'; }

// The name between the first pair of double quotes in one of Qt's messages.
QString quoted(const QString &message) { return message.section('"', 1, 1); }

void noteDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    note(display.isEmpty()
             ? QStringLiteral("aucun affichage graphique : la variable DISPLAY n'est pas définie.")
             : QStringLiteral("impossible de se connecter à l'affichage « %1 ».")
                   .arg(QString::fromLocal8Bit(display)));
}

void watch(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("could not connect to display"))) {
        noteDisplay();
        return;
    }
    if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
        note(QStringLiteral("le module d'affichage « %1 » de Qt n'est pas installé.")
                 .arg(quoted(message)));
        return;
    }
    // Found but failed to start: the reason (a display that does not answer) came just before.
    if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
        if (g_problems.isEmpty())
            note(QStringLiteral("le module d'affichage « %1 » de Qt n'a pas pu démarrer.")
                     .arg(quoted(message)));
        return;
    }
    if (type == QtFatalMsg &&
        message.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        // Qt's warnings may be switched off (QT_LOGGING_RULES); the display is the usual cause.
        if (g_problems.isEmpty())
            noteDisplay();
        g_problems += "MENSOLIN a besoin d'une session graphique (X11).\n";
        std::fputs(g_problems.constData(), stderr);
        // Not the abort that would follow: this is no crash, and leaves no core behind.
        _exit(1);
    }
    if (g_previous)
        g_previous(type, context, message);
}

// Once running: Qt says in English that the display went away, then ends the program with
// status 1.
void watchRunning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fputs("mensolin : la connexion à l'affichage a été perdue.\n", stderr);
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void watchPlatformStart() { g_previous = qInstallMessageHandler(watch); }

void endPlatformWatch()
{
    qInstallMessageHandler(watchRunning);
    g_problems.clear();
}
