#include "CharHeight.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {
void applyTo(QWidget *w)
{
    static const QByteArray suffix = "CharHeight";
    for (const QByteArray &name : w->dynamicPropertyNames()) {
        QByteArray target;
        if (name == "charHeight")
            target = "font";
        else if (name.endsWith(suffix) && name.size() > suffix.size())
            target = name.left(name.size() - suffix.size()) + "Font";
        else
            continue;
        QFont f = w->property(target.constData()).value<QFont>();
        f.setPixelSize(w->property(name.constData()).toInt());
        w->setProperty(target.constData(), f);
    }
}
} // namespace

void ApplyCharHeights(QWidget *root)
{
    applyTo(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        applyTo(child);
}
