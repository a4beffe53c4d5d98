#pragma once
// A private CUPS scheduler for one test process (scripts/cups.sh), in the test's temporary
// directory: started before anything in the process asks the printing system, so that libcups
// and Qt find it through CUPS_SERVER; the CUPS tools run against it to break it on purpose.

#include "tests/support/PdfPage.h"
#include "tests/support/Process.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

class PrivateCups {
public:
    explicit PrivateCups(const QString &dir) : m_dir(dir) {}
    ~PrivateCups() { script({"stop", m_dir}); }
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // "empty" gives a scheduler with no queue and so no default printer.
    bool start(const QString &mode = QString())
    {
        QStringList args{"start", m_dir};
        if (!mode.isEmpty())
            args << mode;
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir + "/sock"));
        return script(args);
    }
    bool stop() { return script({"stop", m_dir}); }
    // The same scheduler started again on its queue and its held jobs.
    bool restart() { return script({"restart", m_dir}); }

    // A CUPS client tool (lpadmin, cupsdisable, ...) against this scheduler; true on exit 0.
    static bool tool(const QString &program, const QStringList &args)
    {
        return runTool(program, args, QProcessEnvironment::systemEnvironment(), 60000).exitCode ==
               0;
    }

    QString jobsDir() const { return m_dir + "/jobs"; }

    // The last lines of the scheduler's error and access logs (each request with its IPP
    // status), for a test to say what the scheduler did when a print failed.
    QString logTail(int lines = 20) const
    {
        QString tail;
        for (const char *name : {"error_log", "access_log"}) {
            QFile file(m_dir + "/" + name);
            const QStringList all = file.open(QIODevice::ReadOnly)
                                        ? QString::fromUtf8(file.readAll()).split('\n')
                                        : QStringList();
            tail += QStringLiteral("== the scheduler's %1\n").arg(QLatin1String(name)) +
                    all.mid(std::max(0, int(all.size()) - lines)).join('\n') + '\n';
        }
        return tail;
    }
    int jobCount() const { return int(pdfpage::jobs(jobsDir()).size()); }

private:
    bool script(const QStringList &args)
    {
        return tool(qEnvironmentVariable("MENSOLIN_SCRIPTS") + "/cups.sh", args);
    }

    QString m_dir;
};
