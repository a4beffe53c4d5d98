// The start-up baseline: a bare Qt program that shows one empty 769 x 566 window.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(769, 566);
    window.show();
    return app.exec();
}
