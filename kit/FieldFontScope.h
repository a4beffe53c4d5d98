#pragma once
// Qt lays out every new edit field's empty text in the application's font before the field
// takes its own, so the first field built would load the platform's font, which no window shows
// at start-up (its font engines and its fallback list, a tenth of the start-up's font work).
// Windows built inside this scope do that first layout in the fields' own font; afterwards the
// application's font is the platform's again, for what is built later (message boxes, menus).
// Before the event loop runs, Qt passes neither change on to windows already built, and once it
// runs a window takes the application's font again wherever it has none of its own: so a form's
// declared character height is always made its own (applyCharHeight), never left to the font it
// was built under.

#include "kit/TFlatEdit.h"

#include <QApplication>

class FieldFontScope {
public:
    FieldFontScope() : m_platform(QApplication::font())
    {
        QApplication::setFont(TFlatEdit::fieldFont());
    }
    ~FieldFontScope() { QApplication::setFont(m_platform); }
    FieldFontScope(const FieldFontScope &) = delete;
    FieldFontScope &operator=(const FieldFontScope &) = delete;

private:
    const QFont m_platform;
};
