#include "SheetFileName.h"

#include <QDate>
#include <QStringList>

namespace {

bool unfit(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control ||
           QStringView(u"/\\:*?\"<>|").contains(c);
}

QString namePart(const QString &text)
{
    QString part;
    bool inRun = false;
    for (const QChar c : text) {
        if (!unfit(c)) {
            part += c;
            inRun = false;
        } else if (!inRun) {
            part += u'_';
            inRun = true;
        }
    }
    while (part.startsWith(u'_'))
        part.remove(0, 1);
    while (part.endsWith(u'_'))
        part.chop(1);
    return part;
}

} // namespace

QString SheetFileName(const QString &nom, const QString &prenom, const QString &examen)
{
    QStringList parts{QStringLiteral("MENSOLIN")};
    for (const QString &name : {namePart(nom), namePart(prenom)})
        if (!name.isEmpty())
            parts << name;
    if (parts.size() == 1)
        parts << QStringLiteral("fiche");
    const QDate date = QDate::fromString(examen.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (date.isValid())
        parts << date.toString(QStringLiteral("yyyy-MM-dd"));
    return parts.join(u' ') + QStringLiteral(".pdf");
}
