#pragma once
// How well a text colour reads on its ground, as WCAG 2 measures it: the relative luminance of
// each colour (its sRGB channels made linear, weighted for the eye) and the ratio between the
// lighter and the darker, from 1 (none) to 21 (black on white).

#include <QColor>

// From 0 for black to 1 for white.
double relativeLuminance(const QColor &colour);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter; the same whichever colour comes first.
double contrastRatio(const QColor &a, const QColor &b);
