/*
 * Paints a label either alone or as part of a caption row shared with sibling labels. At each
 * paint a label finds its row's leader, collects the leader's followers from left to right and
 * lays out the whole row, then draws only its own runs. Nothing is cached, so all labels of a row
 * must reach the same order independently.
 */
#include "kit/TCustomLabel.h"

#include "core/CaptionRow.h"

#include <QPainter>

#include <algorithm>

TCustomLabel::TCustomLabel(QWidget *parent) : CustomLabelBase<QWidget>(parent) {}

void TCustomLabel::setFollows(const QString &name)
{
    if (name == m_follows)
        return;
    m_follows = name;
    update();
}

// Null when no sibling label bears the name; followersOf() then returns an empty list and the
// label paints as a plain one.
const TCustomLabel *TCustomLabel::rowLeader() const
{
    if (m_follows.isEmpty() || !parentWidget())
        return this;
    return parentWidget()->findChild<const TCustomLabel *>(m_follows, Qt::FindDirectChildrenOnly);
}

QList<const TCustomLabel *> TCustomLabel::followersOf(const TCustomLabel *leader) const
{
    QList<const TCustomLabel *> followers;
    if (!leader || !leader->parentWidget() || leader->objectName().isEmpty())
        return followers;
    for (const TCustomLabel *l :
         leader->parentWidget()->findChildren<const TCustomLabel *>(Qt::FindDirectChildrenOnly))
        if (l->follows() == leader->objectName())
            followers.append(l);
    std::stable_sort(followers.begin(), followers.end(),
                     [](const TCustomLabel *a, const TCustomLabel *b) { return a->x() < b->x(); });
    return followers;
}

void TCustomLabel::paintEvent(QPaintEvent *event)
{
    const TCustomLabel *leader = rowLeader();
    const QList<const TCustomLabel *> followers = followersOf(leader);
    // The leader's own runs carry owner -1 and a follower's its index in the sorted list, which is
    // also its index in `names`.
    const qsizetype own = leader == this ? -1 : followers.indexOf(this);
    if (followers.isEmpty() || (own < 0 && leader != this)) {
        CustomLabelBase<QWidget>::paintEvent(event);
        return;
    }
    QVector<CaptionName> names;
    for (const TCustomLabel *f : followers)
        names.append({f->caption(), f->font()});
    QPainter p(this);
    paintBackground(p);
    p.setFont(font());
    p.setPen(fontColor());
    // The row starts where the plain label's left-aligned text does, at its box's left edge.
    const double origin = leader->x() - x();
    const int flags = int(alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft | Qt::TextDontClip;
    for (const CaptionRun &run : layoutCaptionRow(leader->caption(), leader->font(), names))
        if (run.owner == own)
            p.drawText(QRectF(origin + run.x, 0, width(), height()), flags, run.text);
}
