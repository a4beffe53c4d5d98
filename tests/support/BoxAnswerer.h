#pragma once
// Answers the modal message boxes a test expects, in order, and records every box it sees; a
// box nobody expected is closed and noted, so the test fails on it instead of hanging.

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class BoxAnswerer : public QObject {
public:
    struct Seen {
        QString objectName;
        QString title;
        QString text;
    };

    BoxAnswerer()
    {
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_poll.start(10);
    }

    // `answer` is a button's object name ("Oui", "Non"), "OK" or "Escape".
    void expect(const QString &objectName, const QString &answer)
    {
        m_expected.push_back({objectName, answer});
    }

    const QList<Seen> &seen() const { return m_seen; }
    const QStringList &unexpected() const { return m_unexpected; }
    bool allAnswered() const { return m_expected.isEmpty(); }

private:
    struct Expected {
        QString objectName;
        QString answer;
    };

    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_seen.push_back({box->objectName(), box->windowTitle(), box->text()});
        if (m_expected.isEmpty() || m_expected.front().objectName != box->objectName()) {
            m_unexpected << box->objectName() + ": " + box->text();
            box->done(0);
            return;
        }
        const Expected e = m_expected.takeFirst();
        if (e.answer == "Escape") {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        } else if (e.answer == "OK") {
            box->button(QMessageBox::Ok)->click();
        } else if (QPushButton *b = box->findChild<QPushButton *>(e.answer)) {
            b->click();
        } else {
            m_unexpected << "no button " + e.answer + " in " + box->objectName();
            box->done(0);
        }
    }

    QTimer m_poll;
    QList<Expected> m_expected;
    QList<Seen> m_seen;
    QStringList m_unexpected;
};
