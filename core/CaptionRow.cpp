#include "core/CaptionRow.h"

#include <QFontMetricsF>

QVector<CaptionRun> layoutCaptionRow(const QString &plain, const QFont &plainFont,
                                     const QVector<CaptionName> &names)
{
    struct Word {
        QString text;
        int owner;
    };
    QVector<Word> words;
    for (const QString &w : plain.split(QChar(u' '), Qt::SkipEmptyParts))
        words.append({w, -1});
    // Each name takes the first word of the plain text it spells after the words already
    // taken, in the order of the names; a name the text does not spell comes after it.
    qsizetype from = 0;
    for (int i = 0; i < names.size(); ++i) {
        qsizetype at = from;
        while (at < words.size() && (words[at].owner >= 0 || words[at].text != names[i].text))
            ++at;
        if (at < words.size()) {
            words[at].owner = i;
            from = at + 1;
        } else {
            words.append({names[i].text, i});
            from = words.size();
        }
    }

    const QFontMetricsF plainMetrics(plainFont);
    const double blank = plainMetrics.horizontalAdvance(QChar(u' '));
    QVector<CaptionRun> runs;
    for (const Word &w : words) {
        if (!runs.isEmpty() && w.owner < 0 && runs.back().owner < 0) {
            runs.back().text += QChar(u' ') + w.text;
            continue;
        }
        runs.append({w.text, w.owner, 0});
    }
    double x = 0;
    for (CaptionRun &r : runs) {
        r.x = x;
        const QFont &font = r.owner < 0 ? plainFont : names[r.owner].font;
        x += QFontMetricsF(font).horizontalAdvance(r.text) + blank;
    }
    return runs;
}
