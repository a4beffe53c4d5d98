// TImage: the same picture whichever way it is drawn. At its own size it copies the build's
// rendering; at any other size it draws the vectors. Both must land where the vectors would, at
// the right size, over the window's ground.

#include "TestMain.h"

#include "PrerenderedPicture.h"
#include "TImage.h"

#include <QDir>
#include <QPainter>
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

// The vectors drawn at `place` in a box of `box` over the ground: what the control must show.
QImage expected(const QString &picture, const QSize &box, const QRect &place)
{
    QImage image(box, QImage::Format_RGB32);
    image.fill(kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(picture).render(&painter, QRectF(place));
    return image;
}

// The control over the ground, as the screen would show it.
QImage shown(TImage &image)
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

class TestTImage : public QObject {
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
        TImage image;
        if (pictureSize.isValid())
            image.setPictureSize(pictureSize);
        image.setPicture(picture);
        image.setCenter(center);
        image.setStretch(stretch);
        image.resize(box);
        QCOMPARE(image.pictureSize(),
                 pictureSize.isValid() ? pictureSize : QSvgRenderer(picture).defaultSize());
        const QRect place = TImage::pictureRect(box, image.pictureSize(), center, stretch);
        const int difference = largestDifference(shown(image), expected(picture, box, place));
        QVERIFY2(difference <= kRounding,
                 qPrintable(QString("a channel differs by %1").arg(difference)));
    }

    // A picture changed after a first paint is drawn anew, at its own size.
    void changedPictureIsDrawnAnew()
    {
        TImage image;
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
        TImage image;
        if (picture.contains("nothing"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot open file"));
        image.setPicture(picture);
        image.resize(30, 20);
        QVERIFY(!image.pictureSize().isValid() || image.pictureSize().isEmpty());
        QImage ground(30, 20, QImage::Format_RGB32);
        ground.fill(kGround);
        QCOMPARE(largestDifference(shown(image), ground), 0);
    }

    // The build's copies read back exactly; anything malformed reads as no picture, never as
    // pixels taken from outside the data.
    void prerenderedCopyReadsBack()
    {
        QImage source(3, 2, QImage::Format_ARGB32_Premultiplied);
        source.fill(qRgba(10, 20, 30, 40));
        source.setPixel(2, 1, qRgba(255, 0, 0, 255));
        const QByteArray bytes = PrerenderedPicture::encode(source);
        QCOMPARE(bytes.size(), 16 + 3 * 2 * 4);
        const QImage back = PrerenderedPicture::decode(bytes);
        QCOMPARE(back.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(back, source);
        // The pixels shared with the data stay valid once the caller's copy of it is gone.
        const QImage kept = PrerenderedPicture::decode(QByteArray(bytes));
        QCOMPARE(kept.pixel(2, 1), qRgba(255, 0, 0, 255));
        // Data that does not start on a 4-byte boundary is copied first.
        const QByteArray shifted = QByteArray(1, '\0') + bytes;
        QCOMPARE(PrerenderedPicture::decode(
                     QByteArray::fromRawData(shifted.constData() + 1, bytes.size())),
                 source);
    }
    void malformedCopyIsNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QImage source(4, 4, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::white);
        const QByteArray good = PrerenderedPicture::encode(source);
        const auto patched = [&good](int at, quint32 value) {
            QByteArray bytes = good;
            std::memcpy(bytes.data() + at, &value, sizeof value);
            return bytes;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut short") << good.left(10);
        QTest::newRow("pixels cut short") << good.left(good.size() - 1);
        QTest::newRow("one byte too many") << good + '\0';
        QTest::newRow("other tag") << QByteArray("PNG!") + good.mid(4);
        QTest::newRow("other byte order") << patched(4, 0x04030201);
        QTest::newRow("zero width") << patched(8, 0);
        QTest::newRow("zero height") << patched(12, 0);
        QTest::newRow("width beyond any picture") << patched(8, 0x40000001);
        QTest::newRow("size that would overflow") << patched(8, 0xffffffff);
    }
    void malformedCopyIsNoPicture()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(PrerenderedPicture::decode(bytes).isNull());
    }
};

MENSOLIN_TEST_MAIN(TestTImage)
#include "tst_timage.moc"
