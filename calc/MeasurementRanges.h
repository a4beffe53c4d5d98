#pragma once
// The two ranges of heights and weights, each defined here and nowhere else: what the window's
// spin fields let a user enter, and the wider range the core's fast path and the batch command
// compute (down to 0, where the formulas' own errors are the answer). Messages, help texts,
// accessible texts and the grid programs take their numbers from here.

#include <cstdint>

struct MeasurementRange {
    std::int32_t low;
    std::int32_t high;

    constexpr bool contains(std::int32_t value) const { return value >= low && value <= high; }
};

// The window's spin fields (centimetres and kilograms).
inline constexpr MeasurementRange kWindowTaille{30, 250};
inline constexpr MeasurementRange kWindowPoids{1, 200};

// The range the batch command accepts and the grid covers (centimetres and kilograms).
inline constexpr MeasurementRange kComputedTaille{0, 250};
inline constexpr MeasurementRange kComputedPoids{0, 200};
