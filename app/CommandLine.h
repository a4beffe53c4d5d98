#pragma once
// The program's own options, read before the application object exists so that they answer
// with no display at all: --help and --version print and end the program. Qt's own options
// (-platform xcb, -display :1, -reverse...) go on to Qt; anything else is refused.

#include <optional>

// The exit status when the arguments end the program here, after writing what they ask for (or
// why they are refused) on the standard output or error; nothing when the program goes on.
std::optional<int> handleCommandLine(int argc, char **argv);
