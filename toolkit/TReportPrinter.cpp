#include "TReportPrinter.h"

#include "EPrinterError.h"

#include <dlfcn.h>

namespace {

// Opened once, from this executable, so that its run path finds the module: the build folder's
// lib/mensolin, or the installed program's own (see the top-level CMakeLists.txt).
TOpenDefaultPrinter moduleEntry(QString &failure)
{
    static QString loadFailure;
    static const TOpenDefaultPrinter entry = [] {
        void *module = dlopen("libmensolin_printing.so", RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            loadFailure = QString::fromLocal8Bit(dlerror());
            return TOpenDefaultPrinter(nullptr);
        }
        auto found =
            reinterpret_cast<TOpenDefaultPrinter>(dlsym(module, MENSOLIN_OPEN_DEFAULT_PRINTER));
        if (!found)
            loadFailure = QString::fromLocal8Bit(dlerror());
        return found;
    }();
    failure = loadFailure;
    return entry;
}

} // namespace

std::unique_ptr<TReportPrinter> OpenDefaultPrinter()
{
    QString failure;
    const TOpenDefaultPrinter open = moduleEntry(failure);
    if (!open)
        throw EPrinterError(QStringLiteral("Le module d'impression est introuvable (%1)")
                                .arg(failure)
                                .toStdString());
    QString error;
    std::unique_ptr<TReportPrinter> printer(open(error));
    if (!error.isEmpty())
        throw EPrinterError(error.toStdString());
    return printer;
}
