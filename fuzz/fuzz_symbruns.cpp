// libFuzzer target: the formula markup's run cutter and box maths (core/SymbolLayout.h)
// against the properties of FuzzProperties.h; a broken property aborts with its description.

#include "fuzz/FuzzProperties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QString broken =
        fuzzprops::checkSymbRuns(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "property broken: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
