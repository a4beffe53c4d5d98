#pragma once
// PrinterError: a failure that the printing system reports (a job it cannot start or refuses),
// carrying the French message that the error display shows.

#include <stdexcept>
#include <string>

class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const std::string &message) : std::runtime_error(message) {}
};
