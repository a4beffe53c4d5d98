// Where the windows and boxes land on the screen, whatever the window they belong to: a form
// centred, or from the edges it names (its top-left unless told) on a side where it is larger
// than the screen; dragged by its header strip; the
// confirmation box and the error display centred on the screen, not over a window whose place
// Qt may not know; a form with a popup parent transient for it.

#include "tests/support/TestMain.h"

#include "kit/MessageDlg.h"
#include "kit/TForm.h"
#include "kit/TGradPan.h"

#include <QMessageBox>
#include <QMouseEvent>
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
        QTest::addColumn<bool>("rightEdge");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("fits: centred") << QSize(401, 236) << false << QPoint(199, 282);
        QTest::newRow("exactly the screen") << QSize(800, 800) << false << QPoint(0, 0);
        QTest::newRow("larger both ways: top-left") << QSize(1538, 1132) << false << QPoint(0, 0);
        QTest::newRow("wider only: left, centred down")
            << QSize(900, 300) << false << QPoint(0, 250);
        QTest::newRow("taller only: top, centred across")
            << QSize(300, 900) << false << QPoint(250, 0);
        QTest::newRow("right edge kept, fits: centred")
            << QSize(401, 236) << true << QPoint(199, 282);
        QTest::newRow("right edge kept, larger both ways: top-right")
            << QSize(1538, 1132) << true << QPoint(800 - 1538, 0);
        QTest::newRow("right edge kept, wider only: right, centred down")
            << QSize(900, 300) << true << QPoint(-100, 250);
        QTest::newRow("right edge kept, taller only: top, centred across")
            << QSize(300, 900) << true << QPoint(250, 0);
    }
    void form()
    {
        QFETCH(QSize, size);
        QFETCH(bool, rightEdge);
        QFETCH(QPoint, place);
        TForm form;
        form.setClientSize(size.width(), size.height());
        if (rightEdge)
            form.setOverflowEdges(Qt::AlignRight | Qt::AlignTop);
        form.move(30, 40);
        form.show();
        QCOMPARE(form.pos(), place);
        form.Close();
        // Shown again after a move, it is placed again.
        form.move(5, 5);
        form.show();
        QCOMPARE(form.pos(), place);
    }

    // With no window manager to move it (offscreen), a left drag on the strip or its logo
    // moves the form by the dragged amount; other buttons move nothing.
    void dragByTheStrip_data()
    {
        QTest::addColumn<bool>("onLogo");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("left drag on the strip") << false << Qt::LeftButton << QPoint(-37, 21);
        QTest::newRow("left drag on the logo") << true << Qt::LeftButton << QPoint(-37, 21);
        QTest::newRow("right drag") << false << Qt::RightButton << QPoint(0, 0);
    }
    void dragByTheStrip()
    {
        QFETCH(bool, onLogo);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, moved);
        TForm form;
        form.setClientSize(300, 200);
        auto *strip = new TGradPan(&form);
        strip->setGeometry(0, 0, 300, 60);
        auto *logo = new QWidget(strip);
        logo->setGeometry(100, 10, 100, 40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint start = form.pos();
        QWidget *target = onLogo ? logo : strip;
        // As the window system delivers them: to the window, which passes them to the widget
        // under the pointer (the logo lets the strip take them).
        QWindow *window = form.windowHandle();
        const QPoint from = target->mapTo(&form, QPoint(20, 20));
        QTest::mousePress(window, button, {}, from);
        // Each move comes at the same place in the window, which has moved under the pointer.
        for (int i = 1; i <= 3; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(from), QPointF(from),
                             QPointF(form.mapToGlobal(from) + moved / 3), Qt::NoButton, button,
                             Qt::NoModifier);
            QApplication::sendEvent(strip, &move);
        }
        QTest::mouseRelease(window, button, {}, from);
        QCOMPARE(form.pos() - start, moved / 3 * 3);
        QVERIFY(form.isVisible());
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
            QVERIFY(!messageDlgConfirmation("Quitter ?", &owner));
        else
            application()->showException(std::runtime_error("Opération incorrecte"));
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
