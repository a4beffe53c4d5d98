// The floor of drawing any text: the start-up baseline's bare window with one line of text in
// the default font. It pays what every program that shows text pays once (the font
// configuration read, one font face opened and one line shaped), and nothing of ours.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(769, 566);
    QLabel line(QStringLiteral("Surface corporelle : 1,76179461843507 m2"), &window);
    line.move(20, 20);
    window.show();
    return app.exec();
}
