#pragma once
// A date of birth as the "99/99/0000" mask holds it (day, month, year, one separator between
// them; blanks where the user left a place empty), checked against the calendar and against the
// day of the examination. The mask only says which places hold digits: it takes 31/02, 29/02
// of a common year or a month 13, which no patient was born on, and a date after the
// examination, which would print as a patient not yet born. Day and month may stay empty, as the
// mask allows; what is given must exist, and the earliest day it can mean must not lie after the
// examination.

#include "core/FieldFault.h"

#include <QString>

// `examDate` is the examination date in the same mask, always complete.
FieldFault birthDateFault(const QString &birthDate, const QString &examDate);
