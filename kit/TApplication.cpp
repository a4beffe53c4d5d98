#include "kit/TApplication.h"

#include "calc/ResultTexts.h"
#include "kit/FontSubstitutes.h"
#include "kit/MessageDlg.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>

namespace {
TApplication *g_application = nullptr;

// Asks for every window to be repainted after an event was lost to an exception.
const QEvent::Type kRepaintAfterLoss = QEvent::Type(QEvent::registerEventType());

// The last word when the error display cannot be shown (out of memory, most often): the message
// goes to standard error through the C library alone, which needs no allocation here.
void reportUnshown(const char *message) noexcept
{
    std::fputs("Erreur non affichée : ", stderr);
    std::fputs(message, stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}
} // namespace

TApplication *application() { return g_application; }

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    g_application = this;
    installEventFilter(&m_commandKeys);
    m_repaintAfterLoss = std::make_unique<QEvent>(kRepaintAfterLoss);
}

bool TApplication::event(QEvent *event)
{
    if (event->type() != kRepaintAfterLoss)
        return QApplication::event(event);
    // The next request first: should this repaint fail too, it is posted again.
    try {
        m_repaintAfterLoss = std::make_unique<QEvent>(kRepaintAfterLoss);
    } catch (const std::bad_alloc &) {
    }
    // A paint cut short leaves its widget marked as painting, and Qt would then put off every
    // update of it for ever; no paint is under way while this event runs.
    for (QWidget *widget : allWidgets())
        widget->setAttribute(Qt::WA_WState_InPaintEvent, false);
    for (QWidget *window : topLevelWidgets())
        if (window->isVisible())
            window->update();
    return true;
}

TApplication::~TApplication()
{
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
        delete *it;
    m_forms.clear();
    g_application = nullptr;
}

void TApplication::Initialize()
{
    if (m_qtTranslator.load(QLocale(QLocale::French), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
    registerFontSubstitutes();
}

QWidget *TApplication::mainForm() const
{
    return m_forms.empty() ? nullptr : qobject_cast<QWidget *>(m_forms.front());
}

void TApplication::setTitle(const QString &title) { m_title = title; }

void TApplication::showMainForm()
{
    if (QWidget *main = mainForm()) {
        main->setWindowTitle(m_title);
        main->show();
    }
}

int TApplication::Run()
{
    showMainForm();
    return exec();
}

// Not quit(): that first asks every window to close, and a window that refuses (the main window
// answers a close with the Quit question) would cancel it.
void TApplication::Terminate() { exit(0); }

void TApplication::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        // Showing the error allocates; after a failed allocation it may fail the same way, and
        // an exception must not unwind through the event loop.
        try {
            showException(e);
        } catch (...) {
            reportUnshown(e.what());
        }
    } catch (...) {
        reportUnshown("exception inconnue");
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportUnshown(e.what());
    } catch (...) {
        reportUnshown("exception inconnue");
    }
    // The event lost may have been a repaint, which Qt does not make again by itself: the
    // windows would stay unpainted for good. The request for a new one was made in advance, so
    // that posting it needs no memory.
    if (m_repaintAfterLoss) {
        try {
            postEvent(this, m_repaintAfterLoss.release(), Qt::LowEventPriority);
        } catch (...) {
        }
    }
    return false;
}

void TApplication::showException(const std::exception &e)
{
    QMessageBox box(QMessageBox::Critical, m_title, withFullStop(QString::fromUtf8(e.what())),
                    QMessageBox::Ok, activeWindow());
    box.setObjectName("ErrorDisplay");
    centreOnScreen(box);
    box.exec();
}

QString TApplication::withFullStop(const QString &message)
{
    return QString::fromStdString(::withFullStop(message.toStdString()));
}
