#pragma once
// The results of the two rows many tests check against, 170 cm and 65 kg (the values the window
// opens with) and 150 cm and 50 kg (the values New puts back), as the window and the batch
// command write them with a decimal comma. Typed here once, never taken from the code under test.
// The macros are the six texts joined by ';', as a batch row holds them, to join to other
// literals; the lists the same texts one by one.

#include <QString>
#include <QStringList>

#define REFERENCE_170X65                                                                           \
    "22,4913494809689;1,76179461843507;1,75357492789989;1,76277145961065;1,75434519331254;"        \
    "1,75198300346905"
#define REFERENCE_150X50                                                                           \
    "22,2222222222222;1,46898035087419;1,43248174937853;1,46083572477766;1,44973605202183;"        \
    "1,44337567297406"

namespace reference {
// The results in the order Compute fills their fields.
enum Result { Imc, Boyd, Dubois, Gehan, Haycock, Mosteller };

inline const QStringList results170x65 = QStringLiteral(REFERENCE_170X65).split(u';');
inline const QStringList results150x50 = QStringLiteral(REFERENCE_150X50).split(u';');
} // namespace reference
