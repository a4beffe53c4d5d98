// Where the windows and boxes land on the screen, whatever the window they belong to: a form
// centred, or at the screen's top-left on a side where it is larger than the screen; the
// confirmation box and the error display centred on the screen, not over a window whose place
// Qt may not know; a form with a popup parent transient for it.

#include "TestMain.h"

#include "MessageDlg.h"
#include "TForm.h"

#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

class TestPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The expected places below are for the offscreen platform's screen.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    }

    void form_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("fits: centred") << QSize(401, 236) << QPoint(199, 282);
        QTest::newRow("exactly the screen") << QSize(800, 800) << QPoint(0, 0);
        QTest::newRow("larger both ways: top-left") << QSize(1538, 1132) << QPoint(0, 0);
        QTest::newRow("wider only: left, centred down") << QSize(900, 300) << QPoint(0, 250);
        QTest::newRow("taller only: top, centred across") << QSize(300, 900) << QPoint(250, 0);
    }
    void form()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, place);
        TForm form;
        form.setClientSize(size.width(), size.height());
        form.move(30, 40);
        form.show();
        QCOMPARE(form.pos(), place);
        form.Close();
        // Shown again after a move, it is placed again.
        form.move(5, 5);
        form.show();
        QCOMPARE(form.pos(), place);
    }

    void boxes_data()
    {
        QTest::addColumn<bool>("confirmation");
        QTest::newRow("confirmation box") << true;
        QTest::newRow("error display") << false;
    }
    // The owner sits at the top-left corner: centred over it, as Qt places boxes, the box would
    // land near that corner.
    void boxes()
    {
        QFETCH(bool, confirmation);
        TForm owner;
        owner.setClientSize(300, 200);
        owner.show();
        owner.move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        owner.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &owner);

        QRect shown;
        QTimer::singleShot(0, this, [&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->geometry();
            box->reject();
        });
        if (confirmation)
            QVERIFY(!MessageDlgConfirmation("Quitter ?", &owner));
        else
            Application()->ShowException(std::runtime_error("Opération incorrecte"));
        QVERIFY2(shown.isValid(), "no box was shown");
        QVERIFY2(std::abs(shown.center().x() - 400) <= 1 && std::abs(shown.center().y() - 400) <= 1,
                 qPrintable(QString("box at %1,%2, %3 x %4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
    }

    void popupParent()
    {
        TForm owner, form, alone;
        owner.setClientSize(300, 200);
        form.setClientSize(100, 80);
        alone.setClientSize(100, 80);
        form.setPopupParent(&owner);
        owner.show();
        form.show();
        alone.show();
        QVERIFY(form.windowHandle() && alone.windowHandle());
        QCOMPARE(form.windowHandle()->transientParent(), owner.windowHandle());
        QCOMPARE(alone.windowHandle()->transientParent(), nullptr);
        // Placed as every form, whoever it belongs to.
        QCOMPARE(form.pos(), QPoint(350, 360));
    }
};

MENSOLIN_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
