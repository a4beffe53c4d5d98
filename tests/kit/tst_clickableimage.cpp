// ClickableImage: the same picture whichever way it is drawn. At its own size it copies the build's
// rendering; at any other size it draws the vectors. Both must land where the vectors would, at
// the right size and for the screen's pixels, over the window's ground. The test runs at scale
// factors 1 and 2 (tests/kit/CMakeLists.txt). As a button it clicks on a left click released
// inside and hands every other mouse event to the window beneath.

#include "tests/support/TestMain.h"

#include "kit/AccessibleWidget.h"
#include "kit/ClickableImage.h"
#include "kit/Prerendered.h"
#include "kit/PrerenderedIcon.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>

namespace {

const QColor kGround(77, 77, 57);
// Drawn on a transparent ground and then laid over the window, a picture differs from the same
// vectors drawn straight over the window by rounding only.
constexpr int kRounding = 2;

// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The vectors drawn at `place` in a box of `box` over the ground, for the screen's pixels: what
// the control must show.
QImage expected(const QString &picture, const QSize &box, const QRect &place)
{
    const qreal ratio = qApp->devicePixelRatio();
    QImage image(box * ratio, QImage::Format_RGB32);
    image.fill(kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    QSvgRenderer(picture).render(&painter, QRectF(place));
    return image;
}

// The window beneath a picture: records the mouse events that reach it.
class Beneath : public QWidget {
public:
    QList<QPair<QEvent::Type, Qt::MouseButton>> received;

protected:
    void mousePressEvent(QMouseEvent *event) override { record(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { record(event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { record(event); }
    void mouseMoveEvent(QMouseEvent *event) override { record(event); }

private:
    void record(QMouseEvent *event) { received.append({event->type(), event->button()}); }
};

// The image-format plugins this process has loaded.
QStringList loadedImagePlugins()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps cannot be read")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    return plugins;
}

// The control over the ground, as the screen would show it.
QImage shown(ClickableImage &image)
{
    QWidget ground;
    ground.setAutoFillBackground(true);
    QPalette palette = ground.palette();
    palette.setColor(QPalette::Window, kGround);
    ground.setPalette(palette);
    ground.resize(image.size());
    image.setParent(&ground);
    image.move(0, 0);
    const QImage grabbed = ground.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setParent(nullptr);
    return grabbed;
}

} // namespace

class TestClickableImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every picture of the program, at its own size, in a larger box and centred or not, and
    // drawn smaller or stretched, which the build did not render.
    void drawnLikeItsVectors_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("pictureSize"); // invalid: the picture's own size
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("stretch");
        const QStringList pictures = QDir(":/assets").entryList({"*.svg"}, QDir::Files);
        QVERIFY(pictures.size() >= 10);
        for (const QString &name : pictures) {
            const QString picture = ":/assets/" + name;
            const QSize own = QSvgRenderer(picture).defaultSize();
            QTest::addRow("%s own size", qPrintable(name))
                << picture << own << QSize() << false << false;
            QTest::addRow("%s centred", qPrintable(name))
                << picture << own + QSize(41, 30) << QSize() << true << false;
        }
        QTest::newRow("smaller than its own size")
            << ":/assets/new.svg" << QSize(48, 48) << QSize(24, 24) << false << false;
        QTest::newRow("smaller, centred")
            << ":/assets/new.svg" << QSize(48, 48) << QSize(24, 24) << true << false;
        QTest::newRow("stretched")
            << ":/assets/disc_propos.svg" << QSize(200, 120) << QSize() << false << true;
    }
    void drawnLikeItsVectors()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, pictureSize);
        QFETCH(bool, center);
        QFETCH(bool, stretch);
        ClickableImage image;
        if (pictureSize.isValid())
            image.setPictureSize(pictureSize);
        image.setPicture(picture);
        image.setCenter(center);
        image.setStretch(stretch);
        image.resize(box);
        QCOMPARE(image.pictureSize(),
                 pictureSize.isValid() ? pictureSize : QSvgRenderer(picture).defaultSize());
        const QRect place = ClickableImage::pictureRect(box, image.pictureSize(), center, stretch);
        const int difference = largestDifference(shown(image), expected(picture, box, place));
        QVERIFY2(difference <= kRounding,
                 qPrintable(QString("a channel differs by %1").arg(difference)));
    }

    // A picture changed after a first paint is drawn anew, at its own size.
    void changedPictureIsDrawnAnew()
    {
        ClickableImage image;
        image.setPicture(":/assets/new.svg");
        image.resize(48, 48);
        shown(image);
        image.setPicture(":/assets/quit.svg");
        const QRect place(0, 0, 48, 48);
        const QImage quit = expected(":/assets/quit.svg", place.size(), place);
        QVERIFY(largestDifference(expected(":/assets/new.svg", place.size(), place), quit) >
                kRounding);
        QVERIFY(largestDifference(shown(image), quit) <= kRounding);
    }

    // No picture, or one that is not there: nothing is drawn and nothing breaks.
    void missingPictureDrawsNothing_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("none") << QString();
        QTest::newRow("not there") << ":/assets/nothing-here.svg";
    }
    void missingPictureDrawsNothing()
    {
        QFETCH(QString, picture);
        ClickableImage image;
        if (picture.contains("nothing"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot open file"));
        image.setPicture(picture);
        image.resize(30, 20);
        QVERIFY(!image.pictureSize().isValid() || image.pictureSize().isEmpty());
        QImage ground(QSize(30, 20) * qApp->devicePixelRatio(), QImage::Format_RGB32);
        ground.fill(kGround);
        QCOMPARE(largestDifference(shown(image), ground), 0);
    }

    // Mouse events as a user gives them: only a left press and release inside clicks; the rest
    // goes on to the window beneath, which the main window uses for its right-click Quit
    // question.
    void clickOnlyOnLeftReleaseInside_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("pressesAndReleases");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QList<QEvent::Type>>("beneathGets");
        QTest::newRow("left, released inside")
            << Qt::LeftButton << QPoint(20, 20) << 1 << 1 << QList<QEvent::Type>{};
        QTest::newRow("left, released outside") << Qt::LeftButton << QPoint(70, 20) << 1 << 0
                                                << QList<QEvent::Type>{QEvent::MouseButtonRelease};
        QTest::newRow("right") << Qt::RightButton << QPoint(20, 20) << 0 << 0
                               << QList<QEvent::Type>{QEvent::MouseButtonPress,
                                                      QEvent::MouseButtonRelease};
        QTest::newRow("middle") << Qt::MiddleButton << QPoint(20, 20) << 0 << 0
                                << QList<QEvent::Type>{QEvent::MouseButtonPress,
                                                       QEvent::MouseButtonRelease};
    }
    void clickOnlyOnLeftReleaseInside()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, pressesAndReleases);
        QFETCH(int, clicks);
        QFETCH(QList<QEvent::Type>, beneathGets);
        Beneath beneath;
        beneath.resize(100, 60);
        ClickableImage image(&beneath);
        image.setPicture(":/assets/new.svg");
        image.setGeometry(0, 0, 48, 48);
        QSignalSpy pressed(&image, &ClickableImage::pressed);
        QSignalSpy released(&image, &ClickableImage::released);
        QSignalSpy clicked(&image, &ClickableImage::clicked);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20),
                          image.mapToGlobal(QPointF(20, 20)), button, button, Qt::NoModifier);
        QApplication::sendEvent(&image, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(releaseAt),
                            image.mapToGlobal(QPointF(releaseAt)), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&image, &release);
        QCOMPARE(pressed.count(), pressesAndReleases);
        QCOMPARE(released.count(), pressesAndReleases);
        QCOMPARE(clicked.count(), clicks);
        QVERIFY(!image.isDown());
        QList<QPair<QEvent::Type, Qt::MouseButton>> passedOn;
        for (QEvent::Type type : beneathGets)
            passedOn.append({type, button});
        QCOMPARE(beneath.received, passedOn);
    }

    // A picture never takes the keyboard's focus, so Tab and Space stay with the fields.
    void takesNoFocus()
    {
        ClickableImage image;
        QCOMPARE(image.focusPolicy(), Qt::NoFocus);
    }

    // Screen readers see a picture with a hand pointer as a button, any other as a graphic.
    void accessibleRole_data()
    {
        QTest::addColumn<bool>("pointingHand");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("hand pointer") << true << QAccessible::Button;
        QTest::newRow("arrow") << false << QAccessible::Graphic;
    }
    void accessibleRole()
    {
        QFETCH(bool, pointingHand);
        QFETCH(QAccessible::Role, role);
        AccessibleWidget::installFactory();
        ClickableImage image;
        if (pointingHand)
            image.setCursor(Qt::PointingHandCursor);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&image);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), role);
    }

    // Every picture drawn at its own size at this scale, from its pre-rendered pixels (the
    // printed logo, which has none, from its vectors): none loads an image plugin (each would be
    // paid for at every start-up).
    void copiesLoadNoImagePlugin()
    {
        for (const QString &name : QDir(":/assets").entryList({"*.svg"}, QDir::Files)) {
            ClickableImage image;
            image.setPicture(":/assets/" + name);
            image.resize(image.pictureSize());
            shown(image);
        }
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    // The window icon gives each of its sizes from the build's pixels, as they are, and any
    // other size from the nearest larger one.
    void iconSizes_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("own"); // the size whose pixels it is, 0 for a scaled one
        for (int side : {16, 32, 48, 64, 128})
            QTest::addRow("%d px", side) << side << side;
        QTest::newRow("between two sizes") << 24 << 0;
        QTest::newRow("above the largest") << 256 << 0;
    }
    void iconSizes()
    {
        QFETCH(int, side);
        QFETCH(int, own);
        const QIcon icon(new PrerenderedIcon(":/icon/%1.argb", {64, 16, 128, 32, 48}));
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        const QImage shown = icon.pixmap(QSize(side, side), 1.0).toImage();
        QCOMPARE(shown.size(), QSize(side, side));
        if (own)
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     prerenderedImage(QString(":/icon/%1.argb").arg(own)));
        else
            QVERIFY(shown.pixelColor(side / 2, side / 2).alpha() > 0);
    }
};

MENSOLIN_TEST_MAIN(TestClickableImage)
#include "tst_clickableimage.moc"
