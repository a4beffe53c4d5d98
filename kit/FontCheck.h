#pragma once
// FontCheck: whether the face the forms ask for can draw their texts. Without it every text
// shows as boxes, and a printed or saved sheet would carry no text at all (black bars where the
// values should be), so the user is told at start-up and Print refuses for the same reason.
// The face is the one the forms ask for by name (FontSubstitutes.h); it counts as there when
// fontconfig gives that very family, with a glyph for each digit and the decimal separators.

#include <QString>

class FontCheck {
public:
    // Empty when the face is there, else the French message that says which face is missing
    // and how to install it. Looked at once, at the first call; needs the application object.
    static QString missing();
    // Start-up: the message, if any, in the error display once the event loop runs.
    static void warnAtStartUp();
};
