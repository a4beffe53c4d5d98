#include "ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void MoveToScreenCentre(QWidget &window, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window.move(area.x() + std::max(0, (area.width() - window.width()) / 2),
                area.y() + std::max(0, (area.height() - window.height()) / 2));
}
