#pragma once
// The computing core: the body measurement record and the six results computed from it.
// Every floating-point step is correctly rounded to a 64-bit mantissa, to nearest (the width of
// the extended precision the reference values were made in), and each result is rounded once
// to a double when it is stored: the digits are the same on every processor. Failures are
// raised as exceptions carrying the run-time library's French messages; nothing relies on
// floating-point traps.

#include <cstdint>
#include <stdexcept>

// A floating-point division by zero (also the logarithm of zero).
class ZeroDivideError : public std::runtime_error {
public:
    ZeroDivideError();
};

// An invalid floating-point operation (zero divided by zero).
class InvalidOperationError : public std::runtime_error {
public:
    InvalidOperationError();
};

// Heights in cm, weights in kg, surfaces in m2, the body mass index in kg/m2.
struct BodyMeasurement {
    std::int32_t taille = 0;
    std::int32_t poids = 0;
    double boyd = 0;
    double dubois = 0;
    double gehan = 0;
    double haycock = 0;
    double mosteller = 0;
    double imc = 0;
};

// Overwrites the six results of `m` from its height and weight, in the order body mass index,
// Boyd, DuBois, Gehan and George, Haycock, Mosteller. A failure stops at its step: the results
// stored before it keep their new values, the later ones are untouched. Within the window's
// bounds only a zero height or weight fails; a negative one, which only a text from outside can
// give, fails as an invalid operation at its first logarithm. May be called from several
// threads: the factors it keeps of the heights and weights it has seen are each thread's own.
void Calculer(BodyMeasurement &m);

// The same six results for a height and a weight that need not be whole: each given as a
// decimal text of digits with at most one point ("70.5", "3.45"), taken as the nearest 64-bit
// value to it, then Calculer's steps, its integer products (H x H, W x 1000, H x W) each
// correctly rounded in their turn. For whole numbers of the window's range the results are
// Calculer's. `m.taille` and `m.poids` are left as they are; fails as Calculer does.
void computeFromDecimals(BodyMeasurement &m, const char *taille, const char *poids);
