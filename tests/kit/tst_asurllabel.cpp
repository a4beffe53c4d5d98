// The link label as a button: which mouse buttons and keys click it, the order of clicked() and the
// opening of its address, the box when nothing opens it, what goes on to the window beneath, what
// assistive technologies are offered, and its hover look ending when its window closes under the
// pointer.

#include "kit/AccessibleWidget.h"
#include "kit/TAsUrlLabel.h"
#include "tests/support/TestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The window beneath the link: records the mouse presses that reach it.
class Beneath : public QWidget {
public:
    // The link sits at (10, 20) and is 200 by 18, so a release at (100, 40) in its coordinates is
    // (110, 60) here: off the link but still inside the window.
    Beneath() { resize(300, 100); }
    QList<Qt::MouseButton> presses;

protected:
    // An event arrives here only when the link ignores it and Qt offers it to the parent. Releases
    // and moves are not recorded.
    void mousePressEvent(QMouseEvent *event) override { presses.append(event->button()); }
};

} // namespace

// Private slots are the tests, and a slot ending in _data supplies the rows of the one it is named
// after. All of them share the two lists below, which init() empties before each row so that no
// row sees another's addresses.
class TestAsUrlLabel : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before the link because the link's initialiser takes its address. As the parent
        // it also owns the link and deletes it, so the fixture needs no destructor.
        Beneath window;
        TAsUrlLabel *link = new TAsUrlLabel(&window);
        Fixture()
        {
            link->setAutoSize(false);
            // A fixed size keeps the point the mouse tests press, (100, 9), at the centre of the
            // link whatever the caption's width.
            link->setGeometry(10, 20, 200, 18);
            link->setCaption("www.example.org");
            // The blanks at both ends are deliberate: the tests expect the address to be opened
            // without them.
            link->setUrl(" \t https://www.example.org/ \r\n");
        }
    };

public:
    QList<QUrl> opened;
    // How many addresses had been opened each time clicked() came.
    QList<qsizetype> openedAtClick;

public Q_SLOTS:
    // Called by name through the meta-object, so it has to be a slot. It is public because Qt Test
    // would run a private one as a test.
    void open(const QUrl &url) { opened.append(url); }

private Q_SLOTS:
    // Only https is diverted to open(). The http and mailto addresses of addressNobodyOpens()
    // still go to the platform, which is what makes them fail there.
    void initTestCase() { QDesktopServices::setUrlHandler("https", this, "open"); }
    // The registration refers to this object, so it is removed before the object goes away.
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
        // The link takes the left press even though no click follows, so the window must not
        // receive it.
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
        // Records 0 when clicked() comes before the address is opened; the opposite order would
        // record 1.
        connect(f.link, &QAbstractButton::clicked, this,
                [this] { openedAtClick.append(opened.size()); });
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(f.link, b, {}, QPoint(100, 9));
        // The pointer leaves the link before the button is released, as in a real drag, so the
        // button can follow it out.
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

    void keyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Entrée") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        // The keypad's key carries a modifier flag of its own, which must not disqualify it as
        // Ctrl does.
        QTest::newRow("Entrée on the keypad")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Espace") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Entrée is not the link's")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }
    void keyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Fixture f;
        // Declared after the fixture, so it is destroyed first and detaches itself from the
        // window. In the other order the window would delete an object that lives on the stack.
        QLineEdit before(&f.window);
        before.move(10, 60);
        QWidget::setTabOrder(&before, f.link);
        f.window.show();
        // Keyboard focus is only given in an active window, so the Tab below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        before.setFocus();
        // The tab order puts the link right after this field, so a single Tab must land on it.
        QTest::keyClick(&before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.link);
        connect(f.link, &QAbstractButton::clicked, this,
                [this] { openedAtClick.append(opened.size()); });
        QTest::keyClick(f.link, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(opened, opens ? QList<QUrl>{QUrl("https://www.example.org/")} : QList<QUrl>{});
        QCOMPARE(openedAtClick, opens ? QList<qsizetype>{0} : QList<qsizetype>{});
    }

    // No program takes the address (the offscreen platform has no desktop services): a box says
    // so in French, naming the address, instead of nothing happening.
    void addressNobodyOpens_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        QTest::newRow("mail") << "mailto:auteur@example.org"
                              << "Aucun programme de messagerie n'a pu ouvrir un message à "
                                 "auteur@example.org.";
        QTest::newRow("web") << "http://www.example.org/"
                             << "Aucun navigateur n'a pu ouvrir http://www.example.org/.";
    }
    void addressNobodyOpens()
    {
        QFETCH(QString, url);
        QFETCH(QString, message);
        Fixture f;
        f.link->setUrl(url);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QString shown;
        // Queued before the click because the modal box runs its own event loop inside it: the
        // timer fires there, copies the text and closes the box. Set after the click, it would
        // never run, as the box would still be waiting. With no box, the string stays empty and
        // the comparison fails.
        QTimer::singleShot(0, this, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->objectName() + ": " + box->text();
                box->done(0);
            }
        });
        QTest::mouseClick(f.link, Qt::LeftButton, {}, QPoint(100, 9));
        QCOMPARE(shown, "LinkNotOpened: " + message);
    }

    void isAButtonReachedByTab()
    {
        Fixture f;
        QVERIFY(qobject_cast<QAbstractButton *>(f.link));
        QCOMPARE(f.link->focusPolicy(), Qt::TabFocus);
        QCOMPARE(f.link->cursor().shape(), Qt::PointingHandCursor);
        // "&" in a caption is a letter, never an access key.
        f.link->setCaption("R&D");
        // Read as a button's text, "R&D" would give the shortcut Alt+D.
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
        // Same words as the normal caption, so the hover look differs by colour, underline and
        // alignment alone.
        f.link->setHoverCaption("www.example.org");
        f.link->setHoverFontColor(QColor(255, 255, 128));
        QFont underlined = f.link->font();
        underlined.setUnderline(true);
        f.link->setHoverFont(underlined);
        f.link->setHoverAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The reference picture, taken before any hover, with which the link is compared again
        // once it has been hidden and shown.
        const QImage normal = f.link->grab().toImage();

        const QPointF at(100, 9);
        // The event is sent by hand and no leave event follows it, so the hover look can end only
        // through the hiding. The three positions are relative to the link, the window and the
        // screen.
        QEnterEvent enter(at, f.link->mapTo(&f.window, at), f.link->mapToGlobal(at));
        QApplication::sendEvent(f.link, &enter);
        QCOMPARE(f.link->fontColor(), QColor(255, 255, 128));
        QVERIFY(f.link->font().underline());
        // Shows that the hover look is visible in the pixels; otherwise the later comparison with
        // the normal picture would prove nothing.
        QVERIFY(f.link->grab().toImage() != normal);

        // The cast gives both branches one type, as neither class derives from the other. Hiding
        // the window hides the link with it, without a call on the link itself.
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
        // Has to come before the interface is requested, since that is when Qt asks its installed
        // factories for one.
        AccessibleWidget::installFactory();
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Qt keeps ownership of the interface, so it is not deleted here.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.link);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Link);
        // With no name of its own the link is called by what it shows.
        QCOMPARE(iface->text(QAccessible::Name), QString("www.example.org"));
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Retries while events are processed, because an accessible press need not have clicked by
        // the time doAction() returns.
        QTRY_COMPARE(opened, QList<QUrl>{QUrl("https://www.example.org/")});
    }
};

MENSOLIN_TEST_MAIN(TestAsUrlLabel)
#include "tst_asurllabel.moc"
