#pragma once
// The application object: title, the windows created in call order, the event loop, and the
// one place where an error escaping an event handler is caught and shown (the error display).
//
// Handlers never catch. Every place where the toolkit calls into a handler goes through
// guard(), so an exception ends that handler, is shown, and the event loop goes on; nothing is
// undone. Exceptions never unwind through Qt's own frames, not even when the error display
// cannot be shown.

#include "kit/CommandKeyGuard.h"

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // Qt's own French translations and the font substitutes.
    void Initialize();

    QString Title() const { return m_title; }
    void setTitle(const QString &title);

    // Creates a window hidden and keeps it until the application ends; the first one created
    // is the main window.
    template <class T> T *CreateForm()
    {
        T *form = new T();
        m_forms.push_back(form);
        return form;
    }
    QWidget *mainForm() const;

    // Shows the main window, with the application title.
    void showMainForm();
    // Shows the main window and runs the event loop until Terminate().
    int Run();
    // Ends the event loop after the current event.
    void Terminate();

    // Runs a handler; an exception it raises is shown by the error display, or written to
    // standard error when the display itself fails (out of memory). Nothing escapes.
    void guard(const std::function<void()> &handler);
    void showException(const std::exception &e);

    // The keys the windows bind to their commands, which do nothing while a message box is open.
    CommandKeyGuard &commandKeys() { return m_commandKeys; }

    // The error display's text: a full stop appended when the last character is above '.'.
    static QString withFullStop(const QString &message);

protected:
    // Every event, delivered as QApplication does; an exception from Qt's own handling of it
    // (a failed allocation while painting, most often, once memory ran out) drops that event
    // and is written to standard error, instead of unwinding through the event loop, and the
    // windows are repainted.
    bool notify(QObject *receiver, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString m_title;
    CommandKeyGuard m_commandKeys;
    QTranslator m_qtTranslator;
    // Posted once an event was lost to an exception, to repaint every window.
    std::unique_ptr<QEvent> m_repaintAfterLoss;
    std::vector<QObject *> m_forms;
};

// The one application object, as the windows reach it.
TApplication *application();

// Wires a control's event to a handler of a window, through the application's guard().
template <class Sender, class Signal, class Receiver, class Handler>
void connectHandler(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    QObject::connect(sender, signal, receiver, [receiver, handler] {
        application()->guard([&] { (receiver->*handler)(); });
    });
}
