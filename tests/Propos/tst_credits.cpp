// One set of credits: the author, the title, the credentials, the addresses and the version line
// are set once (credits.cmake) and every surface that shows them - the main window, the about
// window and the printed sheet - shows that one value. Here the values of the one place are the
// input under test, not an expected result: a form that kept a copy of its own would drift.

#include "Credits.h"
#include "report/TQRLabel.h"
#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TCustomLabel.h"
#include "kit/TTextFader.h"
#include "programme/Tprogramform.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>

class TestCredits : public QObject {
    Q_OBJECT

    Tprogramform m_main;
    TProposForm m_about;
    TQuickReportImage m_sheet;

    template <class T> static QString captionOf(QWidget &window, const char *name)
    {
        T *w = window.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w->caption();
    }

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        const QString author = QString::fromUtf8(Credits::kAuthor);
        const QString email = QString::fromUtf8(Credits::kEmail);
        const QString web = QString::fromUtf8(Credits::kWebUrl);
        QTest::newRow("main window, author line")
            << captionOf<TLabel>(m_main, "Label1") << "Logiciel développé par le " + author;
        QTest::newRow("about window, author") << captionOf<TLabel>(m_about, "Label5") << author;
        QTest::newRow("about window, title")
            << captionOf<TLabel>(m_about, "Label2") << QString::fromUtf8(Credits::kAuthorTitle);
        QTest::newRow("printed footer, author")
            << m_sheet.findChild<TQRLabel *>("QRLabel11")->caption()
            << "Logiciel conçu et développé par le " + author;
        QTest::newRow("printed footer, version line")
            << m_sheet.findChild<TQRLabel *>("QRLabel13")->caption()
            << QString::fromUtf8(Credits::kVersionLine);
        for (auto [window, name, address, url] :
             {std::tuple{static_cast<QWidget *>(&m_main), "AsUrlLabel1", email, "mailto:" + email},
              std::tuple{static_cast<QWidget *>(&m_about), "AsUrlLabel2", email, "mailto:" + email},
              std::tuple{static_cast<QWidget *>(&m_about), "AsUrlLabel3", web, web}}) {
            auto *link = window->findChild<TAsUrlLabel *>(QString::fromLatin1(name));
            const QString where =
                QString(window == static_cast<QWidget *>(&m_main) ? "main window "
                                                                  : "about window ") +
                name;
            QTest::newRow(qPrintable(where + ", caption")) << link->caption() << address;
            QTest::newRow(qPrintable(where + ", caption under the pointer"))
                << link->hoverCaption() << address;
            QTest::newRow(qPrintable(where + ", address opened")) << link->url() << url;
        }
    }
    void texts()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void credentialsInTheirOrder()
    {
        QStringList expected;
        for (const char *line : Credits::kCredentials)
            expected << QString::fromUtf8(line);
        QCOMPARE(m_about.findChild<TTextFader *>("TextFader1")->lines(), expected);
    }

    // Whatever the one place says, the three surfaces that name the author name the same
    // person, with the title "Dr", and the footer's version is the program's.
    void oneAuthorEverywhere()
    {
        const QRegularExpression after("par le (.+)$");
        const QString onMain = after.match(captionOf<TLabel>(m_main, "Label1")).captured(1);
        const QString onPaper =
            after.match(m_sheet.findChild<TQRLabel *>("QRLabel11")->caption()).captured(1);
        const QString inAbout = captionOf<TLabel>(m_about, "Label5");
        QVERIFY(onMain.startsWith("Dr "));
        QCOMPARE(inAbout, onMain);
        QCOMPARE(onPaper, onMain);
        QVERIFY(m_sheet.findChild<TQRLabel *>("QRLabel13")->caption().startsWith("Version 1.0, "));
    }
};

MENSOLIN_TEST_MAIN(TestCredits)
#include "tst_credits.moc"
