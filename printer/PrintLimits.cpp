#include "printer/PrintLimits.h"

namespace {
// Read and set on the GUI thread only; the calls into the printing system get copies.
PrintLimits g_limits;
} // namespace

const PrintLimits &printLimits() { return g_limits; }

void setPrintLimits(const PrintLimits &limits) { g_limits = limits; }
