#pragma once
// The scale settings Qt reads from the environment (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS,
// QT_SCALE_FACTOR_ROUNDING_POLICY). Qt takes any number it can read: 0 leaves no window at all,
// a negative factor a window of one pixel, 100 one of gigabytes. A factor that is not a number
// or lies outside 0.5 to 4, or a rounding policy Qt does not know, is removed before Qt reads
// it, with one French line on standard error; a usable one is left to Qt as it is.

// Before the application object: each unusable setting leaves the environment, with its line.
void dropUnusableScaleSettings();
