// The start-up baseline: a bare Qt program that shows one empty 769 x 566 window.
//
// Built with MENSOLIN_BARE_TEXT, the same window with one line of text in the default font: the
// floor of drawing any text. It pays what every program that shows text pays once (the font
// configuration read, one font face opened and one line shaped), and nothing of ours.

#include <QApplication>
#include <QWidget>

#ifdef MENSOLIN_BARE_TEXT
#include <QLabel>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(769, 566);
#ifdef MENSOLIN_BARE_TEXT
    QLabel line(QStringLiteral("Surface corporelle : 1,76179461843507 m2"), &window);
    line.move(20, 20);
#endif
    window.show();
    return app.exec();
}
