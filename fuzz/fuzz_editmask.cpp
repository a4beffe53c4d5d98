// libFuzzer target: the edit mask's text handling (core/EditMask.h)
// against the properties of FuzzProperties.h; a broken property aborts with its description.

#include "fuzz/FuzzProperties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QString broken =
        fuzzprops::checkEditMask(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "property broken: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
