#pragma once
// A text that is not a whole number, as the run-time library's text-to-integer conversion
// reports it.

#include <stdexcept>
#include <string_view>

// The message is the run-time library's French one, naming the text (UTF-8), without a final
// full stop: the error display adds it.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);
};
