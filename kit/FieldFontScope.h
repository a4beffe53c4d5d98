#pragma once
// Qt lays out every new edit field's empty text in the application's font before the field
// takes its own, so the first field would load the platform's font, which no window shows at
// start-up: its font engine and its fallback list are a tenth of the start-up's font work.
// Windows built inside this scope do that first layout in the fields' own font, and the
// platform's font is the application's again afterwards, for what is built later (message
// boxes, menus). Qt does not pass either change on to windows already built before the event
// loop runs, so every form declares its own character height (SetCharHeight) rather than
// relying on the font it was built under.

#include "TFlatEdit.h"

#include <QApplication>

class FieldFontScope
{
public:
    FieldFontScope() : m_platform(QApplication::font()) { QApplication::setFont(TFlatEdit::fieldFont()); }
    ~FieldFontScope() { QApplication::setFont(m_platform); }
    FieldFontScope(const FieldFontScope &) = delete;
    FieldFontScope &operator=(const FieldFontScope &) = delete;

private:
    const QFont m_platform;
};
