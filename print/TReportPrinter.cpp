#include "TReportPrinter.h"

#include "EPrinterError.h"

#include <QFile>
#include <QStringList>

#include <cstdlib>

#include <dlfcn.h>

namespace {

constexpr char kModule[] = "libmensolin_printing.so";

// The folders the dynamic linker searches for this program's libraries, its run path (the build
// folder's lib/mensolin, or the installed program's own, see the top-level CMakeLists.txt) with
// $ORIGIN expanded. Asked for rather than left to dlopen(): a sanitizer's dlopen interceptor
// would search as its own library, without the program's run path.
QStringList librarySearchPath()
{
    QStringList folders;
    void *program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    std::unique_ptr<Dl_serinfo, decltype(&std::free)> info(
        static_cast<Dl_serinfo *>(std::malloc(size.dls_size)), &std::free);
    if (!info)
        return folders;
    *info = size;
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, info.get()) != 0 ||
        dlinfo(program, RTLD_DI_SERINFO, info.get()) != 0)
        return folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        folders << QString::fromLocal8Bit(info->dls_serpath[i].dls_name);
    return folders;
}

// Opened once; the entry point, or null with the reason in `failure`.
TOpenDefaultPrinter moduleEntry(QString &failure)
{
    static QString loadFailure = QString::fromLatin1(kModule);
    static const TOpenDefaultPrinter entry = [] {
        for (const QString &folder : librarySearchPath()) {
            const QString path = folder + '/' + QLatin1String(kModule);
            if (!QFile::exists(path))
                continue;
            void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                loadFailure = QString::fromLocal8Bit(dlerror());
                return TOpenDefaultPrinter(nullptr);
            }
            const auto found =
                reinterpret_cast<TOpenDefaultPrinter>(dlsym(module, MENSOLIN_OPEN_DEFAULT_PRINTER));
            if (!found)
                loadFailure = QString::fromLocal8Bit(dlerror());
            return found;
        }
        return TOpenDefaultPrinter(nullptr);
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
        throw EPrinterError(QStringLiteral("Le module d'impression ne peut pas être chargé (%1)")
                                .arg(failure)
                                .toStdString());
    QString error;
    std::unique_ptr<TReportPrinter> printer(open(error));
    if (!error.isEmpty())
        throw EPrinterError(error.toStdString());
    return printer;
}
