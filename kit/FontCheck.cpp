/*
 * Compares the face Qt really resolves with the one asked for, and keeps the resulting message for
 * the whole run, so the start-up warning and later callers agree.
 */
#include "kit/FontCheck.h"

#include "kit/TApplication.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTimer>

#include <stdexcept>

namespace {

const QString kFace = QStringLiteral("Liberation Sans");

QString look()
{
    const QFont font(kFace);
    // QFont accepts an unknown name and Qt substitutes silently: DejaVu Sans, say, fails here
    // despite having every digit.
    bool drawable = QFontInfo(font).family().compare(kFace, Qt::CaseInsensitive) == 0;
    const QFontMetrics metrics(font);
    for (const QChar c : QStringLiteral("0123456789,."))
        drawable = drawable && metrics.inFont(c);
    if (drawable)
        return QString();
    return QStringLiteral("La police « %1 » est introuvable : les textes ne peuvent être ni "
                          "affichés ni imprimés. Installez le paquet fonts-liberation2 (sudo apt "
                          "install fonts-liberation2), puis relancez le programme.")
        .arg(kFace);
}

} // namespace

QString FontCheck::missing()
{
    // A font installed while the program runs changes nothing until the next launch.
    static const QString message = look();
    return message;
}

void FontCheck::warnAtStartUp()
{
    if (missing().isEmpty())
        return;
    QTimer::singleShot(0, application(), [] {
        application()->showException(std::runtime_error(missing().toStdString()));
    });
}
