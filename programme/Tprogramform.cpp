#include "Tprogramform.h"

#include "Graphics.h"

Tprogramform *programform = nullptr;

Tprogramform::Tprogramform(QWidget *parent) : TForm(parent)
{
    setObjectName("programform");
    setClientSize(769, 566);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToQColor(3755341));
    setPalette(pal);
    setAutoFillBackground(true);
}
