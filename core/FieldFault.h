#pragma once
// What a field's check found wrong with its text, for the field to say and to show.

#include <QString>

struct FieldFault {
    QString message;         // in French, without a final full stop; empty when there is none
    qsizetype position = -1; // where the caret goes, -1 when there is no fault
};
