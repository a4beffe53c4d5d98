#include "core/BirthDate.h"

#include <QDate>
#include <QLocale>

namespace {

// The places of the mask: day at 0, month at 3, year at 6.
constexpr qsizetype kDay = 0, kMonth = 3, kYear = 6;

// The digits of one part, blanks left out; -1 when the part is empty.
int part(const QString &text, qsizetype at, qsizetype length)
{
    const QString digits = text.mid(at, length).remove(QChar(u' '));
    return digits.isEmpty() ? -1 : digits.toInt();
}

FieldFault fault(const QString &what, qsizetype at)
{
    return {QStringLiteral("Date de naissance incorrecte : ") + what, at};
}

} // namespace

FieldFault birthDateFault(const QString &birthDate, const QString &examDate)
{
    const int day = part(birthDate, kDay, 2);
    const int month = part(birthDate, kMonth, 2);
    const int year = part(birthDate, kYear, 4);
    if (year == 0)
        return fault(QStringLiteral("l'année 0 n'existe pas"), kYear);
    if (month == 0 || month > 12)
        return fault(QStringLiteral("il n'y a pas de mois %1").arg(month), kMonth);
    if (day == 0 || day > 31)
        return fault(QStringLiteral("il n'y a pas de jour %1").arg(day), kDay);
    if (day > 0 && month > 0 && year > 0) {
        const int days = QDate(year, month, 1).daysInMonth();
        if (day > days)
            return fault(QStringLiteral("%1 %2 n'a que %3 jours")
                             .arg(QLocale(QLocale::French).monthName(month))
                             .arg(year)
                             .arg(days),
                         kDay);
    }
    // The earliest day the date can mean: the first of its month, or of its year.
    const QDate earliest(year, month > 0 ? month : 1, day > 0 ? day : 1);
    const QDate exam(part(examDate, kYear, 4), part(examDate, kMonth, 2), part(examDate, kDay, 2));
    if (year > 0 && exam.isValid() && earliest > exam)
        return fault(
            QStringLiteral("elle est postérieure à la date de l'examen (%1)").arg(examDate), kDay);
    return {};
}
