#pragma once
// FileCreateError: a file that cannot be written, carrying the French message, with the file's path
// and the system's reason, that the error display shows.

#include <stdexcept>
#include <string>

class FileCreateError : public std::runtime_error {
public:
    explicit FileCreateError(const std::string &message) : std::runtime_error(message) {}
};
