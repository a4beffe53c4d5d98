#include "printer/ReportPrinter.h"

#include "printer/PrinterError.h"
#include "printer/PrinterTimeout.h"
#include "printer/PrinterWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

// Where the module lies relative to the program's own folder: bin/ and lib/<arch>/mensolin/ in
// the installed tree, and the same two folders in the build tree (see the top-level
// CMakeLists.txt). A path from the program's folder rather than a library search: the
// installed program must never pick up a module of some build tree.
QString modulePath()
{
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() +
        QStringLiteral("/" MENSOLIN_MODULE_FROM_PROGRAM "/libmensolin_printing.so"));
}

// Opened once, for the life of the program; the entry point, or null with the reason in
// `failure`.
OpenPrinterEntry moduleEntry(QString &failure)
{
    static QString loadFailure;
    static const OpenPrinterEntry entry = [] {
        QLibrary module(modulePath());
        if (!module.load()) {
            loadFailure = module.errorString();
            return OpenPrinterEntry(nullptr);
        }
        const auto found =
            reinterpret_cast<OpenPrinterEntry>(module.resolve(MENSOLIN_OPEN_DEFAULT_PRINTER));
        // QLibrary gives no reason for a missing symbol.
        if (!found)
            loadFailure = QStringLiteral("%1 n'a pas de point d'entrée %2")
                              .arg(module.fileName(), QLatin1String(MENSOLIN_OPEN_DEFAULT_PRINTER));
        return found;
    }();
    failure = loadFailure;
    return entry;
}

} // namespace

void preloadPrintingModule()
{
    QString failure;
    moduleEntry(failure);
}

std::shared_ptr<ReportPrinter> openDefaultPrinter()
{
    QString failure;
    const OpenPrinterEntry open = moduleEntry(failure);
    if (!open)
        throw PrinterError(QStringLiteral("Le module d'impression ne peut pas être chargé (%1)")
                               .arg(failure)
                               .toStdString());
    // Owned by the look-up and by this wait, whichever ends last: a look-up abandoned at the
    // limit may still finish after this function has returned.
    struct Lookup {
        std::shared_ptr<ReportPrinter> printer;
        bool notResponding = false;
        QString error;
    };
    const auto lookup = std::make_shared<Lookup>();
    const PrintLimits limits = printLimits();
    const bool answered = PrinterWait::run(
        [open, lookup, limits](const std::atomic_bool &abandoned) {
            lookup->printer.reset(open(limits, abandoned, lookup->notResponding, lookup->error));
        },
        limits.lookup);
    if (!answered || lookup->notResponding)
        throw PrinterTimeout();
    if (!lookup->error.isEmpty())
        throw PrinterError(lookup->error.toStdString());
    return lookup->printer;
}
