// The link label as a button: which mouse buttons click it, the order of clicked() and the
// opening of its address, what goes on to the window beneath, what assistive technologies
// are offered, and its hover look ending when its window closes under the pointer.

#include "kit/AccessibleWidget.h"
#include "kit/TAsUrlLabel.h"
#include "tests/support/TestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

namespace {

// The window beneath the link: records the mouse presses that reach it.
class Beneath : public QWidget {
public:
    Beneath() { resize(300, 100); }
    QList<Qt::MouseButton> presses;

protected:
    void mousePressEvent(QMouseEvent *event) override { presses.append(event->button()); }
};

} // namespace

class TestAsUrlLabel : public QObject {
    Q_OBJECT

    struct Fixture {
        Beneath window;
        TAsUrlLabel *link = new TAsUrlLabel(&window);
        Fixture()
        {
            link->setAutoSize(false);
            link->setGeometry(10, 20, 200, 18);
            link->setCaption("www.example.org");
            link->setUrl(" \t https://www.example.org/ \r\n");
        }
    };

public:
    QList<QUrl> opened;
    // How many addresses had been opened each time clicked() came.
    QList<qsizetype> openedAtClick;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private Q_SLOTS:
    void initTestCase() { QDesktopServices::setUrlHandler("https", this, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }
    void init()
    {
        opened.clear();
        openedAtClick.clear();
    }

    void mouse_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<bool>("clicks");
        QTest::addColumn<bool>("reachesWindow");
        QTest::newRow("left click") << int(Qt::LeftButton) << QPoint(100, 9) << true << false;
        QTest::newRow("left press released off the link")
            << int(Qt::LeftButton) << QPoint(100, 40) << false << false;
        QTest::newRow("right click goes to the window")
            << int(Qt::RightButton) << QPoint(100, 9) << false << true;
        QTest::newRow("middle click goes to the window")
            << int(Qt::MiddleButton) << QPoint(100, 9) << false << true;
    }
    void mouse()
    {
        QFETCH(int, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(bool, clicks);
        QFETCH(bool, reachesWindow);
        Fixture f;
        connect(f.link, &QAbstractButton::clicked, this,
                [this] { openedAtClick.append(opened.size()); });
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(f.link, b, {}, QPoint(100, 9));
        if (releaseAt != QPoint(100, 9))
            QTest::mouseMove(f.link, releaseAt);
        QTest::mouseRelease(f.link, b, {}, releaseAt);
        QCOMPARE(f.window.presses,
                 reachesWindow ? QList<Qt::MouseButton>{b} : QList<Qt::MouseButton>{});
        if (!clicks) {
            QVERIFY(openedAtClick.isEmpty());
            QVERIFY(opened.isEmpty());
            return;
        }
        // clicked() first, with nothing opened yet; then the address, trimmed at both ends.
        QCOMPARE(openedAtClick, QList<qsizetype>{0});
        QCOMPARE(opened, QList<QUrl>{QUrl("https://www.example.org/")});
    }

    void isAButtonThatTakesNoFocus()
    {
        Fixture f;
        QVERIFY(qobject_cast<QAbstractButton *>(f.link));
        QCOMPARE(f.link->focusPolicy(), Qt::NoFocus);
        QCOMPARE(f.link->cursor().shape(), Qt::PointingHandCursor);
        // "&" in a caption is a letter, never an access key.
        f.link->setCaption("R&D");
        QVERIFY(f.link->shortcut().isEmpty());
    }

    void hoverEndsWhenHidden_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("its window closed and shown again") << true;
        QTest::newRow("the label hidden and shown again") << false;
    }
    void hoverEndsWhenHidden()
    {
        QFETCH(bool, wholeWindow);
        Fixture f;
        f.link->setFontColor(QColor(255, 255, 232));
        f.link->setHoverCaption("www.example.org");
        f.link->setHoverFontColor(QColor(255, 255, 128));
        QFont underlined = f.link->font();
        underlined.setUnderline(true);
        f.link->setHoverFont(underlined);
        f.link->setHoverAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QImage normal = f.link->grab().toImage();

        const QPointF at(100, 9);
        QEnterEvent enter(at, f.link->mapTo(&f.window, at), f.link->mapToGlobal(at));
        QApplication::sendEvent(f.link, &enter);
        QCOMPARE(f.link->fontColor(), QColor(255, 255, 128));
        QVERIFY(f.link->font().underline());
        QVERIFY(f.link->grab().toImage() != normal);

        QWidget *hidden = wholeWindow ? static_cast<QWidget *>(&f.window) : f.link;
        hidden->hide();
        hidden->show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.link->fontColor(), QColor(255, 255, 232));
        QVERIFY(!f.link->font().underline());
        QCOMPARE(f.link->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(f.link->grab().toImage(), normal);

        // The pointer coming back finds it ready to take its hover look again.
        QApplication::sendEvent(f.link, &enter);
        QCOMPARE(f.link->fontColor(), QColor(255, 255, 128));
    }

    void accessiblePress()
    {
        AccessibleWidget::InstallFactory();
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.link);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Link);
        // With no name of its own the link is called by what it shows.
        QCOMPARE(iface->text(QAccessible::Name), QString("www.example.org"));
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(opened, QList<QUrl>{QUrl("https://www.example.org/")});
    }
};

MENSOLIN_TEST_MAIN(TestAsUrlLabel)
#include "tst_asurllabel.moc"
