// The formula label as drawn: what each caption puts on screen, where its runs stand, the opaque
// fill, the disabled look, and what changing its fonts does.

#include "kit/FontSubstitutes.h"
#include "kit/TOHSymbLabel.h"
#include "kit/TextMetrics.h"
#include "tests/support/Ink.h"
#include "tests/support/TestMain.h"

#include <QImage>
#include <QTest>

namespace {

// The ground differs from the text colours used here, because the tests find glyphs by looking for
// pixels that are not this colour.
const QColor kGround(0, 0, 96);
const QColor kNormal(255, 255, 255);
const QColor kSmall = colorToQColor(8454143);

// A parent in a plain colour carrying one formula label set up like the sheet's.
struct Fixture {
    // Declared before the label, which is built with it as parent in the initialiser list. The
    // parent also deletes the label.
    QWidget parent;
    TOHSymbLabel *label;
    explicit Fixture(const QString &caption, QSize size = QSize(300, 33))
        : label(new TOHSymbLabel(&parent))
    {
        parent.resize(size.width() + 20, size.height() + 20);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, kGround);
        parent.setPalette(pal);
        // The parent paints the ground itself, so wherever a transparent label draws nothing, its
        // picture shows exactly kGround.
        parent.setAutoFillBackground(true);
        // Switched off before the geometry is set. Otherwise the fonts and the caption set further
        // down would resize the label, and the positions tested would no longer refer to the given
        // size.
        label->setAutoSize(false);
        label->setGeometry(QRect(QPoint(10, 10), size));
        label->setTransparent(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(makeFont("Arial", 19));
        label->setFontColor(kNormal);
        label->setSmallFont(makeFont("Arial", 13, true));
        label->setSmallFontColor(kSmall);
        label->setStrongFont(makeFont("Arial", 19, true));
        label->setStrongFontColor(QColor(255, 0, 0));
        label->setCaption(caption);
    }
    // RGB32 has no alpha channel, so pixels compare by colour alone, both one by one and as whole
    // images.
    QImage render() { return label->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The rows and columns of a rectangle that hold any pixel other than the ground.
QRect inkIn(const QImage &img, const QRect &area, const QColor &ground)
{
    // Blended pixels at the edge of a glyph count as ink too, since any difference from the ground
    // is enough. An area without ink gives a null rectangle, which callers check before using its
    // edges.
    return pixelsWhere(area, [&](int x, int y) { return img.pixelColor(x, y) != ground; });
}

// Measures the text without its codes. The tests add these widths to find where the next run must
// start.
int runWidth(const QFont &font, const QString &text) { return TextMetrics(font).lineWidth(text); }

} // namespace

class TestSymbLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults()
    {
        TOHSymbLabel label;
        QCOMPARE(label.size(), QSize(65, 17));
        QVERIFY(!label.transparent());
        QVERIFY(label.autoSize());
        QCOMPARE(label.smallFont().family(), QString("Small Fonts"));
        QCOMPARE(label.smallFont().pointSize(), 6);
        QCOMPARE(label.strongFont().family(), QString("Liberation Sans"));
        QCOMPARE(label.strongFont().pointSize(), 8);
        QVERIFY(!label.strongFont().bold());
        QCOMPARE(label.strongFontColor(), QColor(255, 0, 0));
        QCOMPARE(label.symbolFont().family(), QString("Symbol"));
        // Until they are set, the small and symbol colours follow the label's palette; the strong
        // colour has its own red from the start.
        const QColor windowText = label.palette().color(QPalette::WindowText);
        QCOMPARE(label.smallFontColor(), windowText);
        QCOMPARE(label.symbolFontColor(), windowText);
    }

    // Captions that must look exactly alike, and ones that must not.
    void drawsLike_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        // A dollar opens a new run and is not drawn itself. With nothing after it the run is
        // empty, so the picture equals that of an empty caption.
        QTest::newRow("lone dollar draws nothing") << "$"
                                                   << "" << true;
        QTest::newRow("dollar at the end") << "x$"
                                           << "x" << true;
        QTest::newRow("two dollars act as one") << "$$>2"
                                                << "$>2" << true;
        // The first run may start with its code directly: ">" opening the caption raises the 2
        // just as "$>" does.
        QTest::newRow("raised without dollar") << ">2"
                                               << "$>2" << true;
        // The raised run ends at the next dollar before any character, so x must stand in the same
        // place as without it.
        QTest::newRow("empty raised run takes no room") << "$>$x"
                                                        << "x" << true;
        QTest::newRow("raised differs from normal") << "$>2"
                                                    << "2" << false;
        // Inside a run ">" is an ordinary character. If it were taken as a code wherever it
        // stands, this caption would lose it and could match "ab".
        QTest::newRow("code only first: a>b drawn whole") << "a>b"
                                                          << "ab" << false;
        QTest::newRow("strong differs from normal") << "$!Total $0"
                                                    << "Total 0" << false;
        // The ampersand must not be swallowed as a mnemonic marker.
        QTest::newRow("ampersand is drawn") << "a&b"
                                            << "ab" << false;
        QTest::newRow("empty caption draws nothing") << ""
                                                     << "$$$" << true;
    }
    void drawsLike()
    {
        QFETCH(QString, caption);
        QFETCH(QString, other);
        QFETCH(bool, same);
        Fixture a(caption), b(other);
        // Both labels have the same size, fonts and colours, so only the caption can make the
        // pictures differ. Comparing with the expected flag covers the pairs that match and those
        // that must not.
        QCOMPARE(a.render() == b.render(), same);
    }

    void emptyCaptionInk_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("opaque fills with Color") << false;
        QTest::newRow("transparent shows the ground") << true;
    }
    void emptyCaptionInk()
    {
        QFETCH(bool, transparent);
        Fixture f("");
        const QColor fill(10, 200, 30);
        // Set in both rows, so the transparent one also shows that a fill colour is ignored.
        f.label->setColor(fill);
        f.label->setTransparent(transparent);
        const QImage img = f.render();
        const QColor expected = transparent ? kGround : fill;
        // Every pixel is checked, edges included, so a border or a fill one pixel short would
        // fail.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QCOMPARE(img.pixelColor(x, y), expected);
    }

    // x$<2: the lowered 2 stands on the box's bottom, 7 px below the line of the x.
    void loweredRunStandsOnTheBottom()
    {
        Fixture f("x$<2");
        const SymbolLayout::Edges box = f.label->textBox();
        // The normal line is 22 px high and the lowered run adds 7, which makes 29. Centred in the
        // label's 33 px, that leaves (33 - 29) / 2 = 2 above it.
        QCOMPARE(box.bottom - box.top, 29);
        QCOMPARE(box.top, 2);
        const QImage img = f.render();
        const int xWidth = runWidth(f.label->font(), "x");
        const QRect x = inkIn(img, QRect(0, 0, xWidth, 33), kGround);
        // The second run starts where the advance width of the x ends, so each area holds the ink
        // of one glyph.
        const QRect two = inkIn(img, QRect(xWidth, 0, 40, 33), kGround);
        QVERIFY(!x.isNull() && !two.isNull());
        // Both glyphs sit on their baselines; x and 2 have no descender.
        const TextMetrics normal(f.label->font()), small(f.label->smallFont());
        // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the baseline
        // under the glyph, which is the top of the line plus its ascent.
        QCOMPARE(x.bottom() + 1, box.top + normal.ascent());
        // The small line is measured up from the bottom of the box: its top is one small line
        // height higher, and its baseline is the small ascent below that.
        QCOMPARE(two.bottom() + 1, box.bottom - small.lineHeight() + small.ascent());
        QCOMPARE((box.top + normal.lineHeight()) + 7, box.bottom);
    }

    // A raised run hangs from the normal text's top line in the small font and its colour.
    void raisedRunColourAndTopLine()
    {
        // The space before the second dollar belongs to the normal run, so the raised 2 starts
        // after the width of "2 ".
        Fixture f("$2 $>2");
        const QImage img = f.render();
        const SymbolLayout::Edges box = f.label->textBox();
        const int normalWidth = runWidth(f.label->font(), "2 ");
        const QRect normal = inkIn(img, QRect(0, 0, normalWidth, 33), kGround);
        const QRect raised = inkIn(img, QRect(normalWidth, 0, 40, 33), kGround);
        QVERIFY(!normal.isNull() && !raised.isNull());
        const TextMetrics nm(f.label->font()), sm(f.label->smallFont());
        QCOMPARE(normal.bottom() + 1, box.top + nm.ascent());
        QCOMPARE(raised.bottom() + 1, box.top + sm.ascent());
        QVERIFY(raised.top() < normal.top());
        // Both runs show a 2 with the same gap on its left, so equal distances prove that the
        // raised run starts exactly where the normal one ends.
        QCOMPARE(raised.left() - normalWidth, normal.left());
        bool smallColour = false, normalColour = false;
        for (int y = raised.top(); y <= raised.bottom(); ++y)
            for (int x = raised.left(); x <= raised.right(); ++x) {
                // Only pixels fully covered by the glyph have the exact colour. One of them is
                // enough to show the small colour, and none may have the normal one.
                smallColour |= img.pixelColor(x, y) == kSmall;
                normalColour |= img.pixelColor(x, y) == kNormal;
            }
        QVERIFY(smallColour);
        QVERIFY(!normalColour);
    }

    void multiLineRun()
    {
        Fixture f("$ab\nw$c");
        const QFont font = f.label->font();
        const SymbolLayout::Edges box = f.label->textBox();
        // A run with a line break is as wide as its widest line, not as its last one.
        const int first = qMax(runWidth(font, "ab"), runWidth(font, "w"));
        QCOMPARE(box.right - box.left, first + runWidth(font, "c"));
        // Two lines of 22 px make 44, and the box takes four thirds of that: 176 / 3, which
        // integer division cuts to 58. That is more than the label's own 33 px.
        QCOMPARE(box.bottom - box.top, 44 * 4 / 3);
        const QImage img = f.render();
        const QRect c = inkIn(img, QRect(first, 0, 30, img.height()), kGround);
        // The next run starts at the box's top, after the widest line.
        QCOMPARE(c.bottom() + 1, box.top + TextMetrics(font).ascent());
        const QRect secondLine = inkIn(img, QRect(0, box.top + 22, first, 22), kGround);
        QVERIFY(!secondLine.isNull());
    }

    void rightAlignedAmpersandEndsAtTheEdge()
    {
        Fixture f("$a&b");
        f.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const SymbolLayout::Edges box = f.label->textBox();
        // The right edge is exclusive: a box ending at 300 has column 299 as its last. The ink may
        // stop slightly earlier because of the space on the right of the letter b, hence the 3 px
        // allowed below.
        QCOMPARE(box.right, f.label->width());
        QCOMPARE(box.right - box.left, runWidth(f.label->font(), "a&b"));
        const QRect ink = inkIn(f.render(), QRect(0, 0, f.label->width(), 33), kGround);
        QVERIFY(ink.right() >= f.label->width() - 3);
        QVERIFY(ink.left() >= box.left);
    }

    // Disabled: button-shadow colour in place over button-highlight one pixel right and down.
    void disabledLook()
    {
        Fixture f("$I$>I");
        // One colour for both runs, used nowhere else in the picture, so a pixel of exactly this
        // colour is fully inked whichever run it belongs to.
        f.label->setFontColor(QColor(255, 0, 255));
        f.label->setSmallFontColor(QColor(255, 0, 255));
        const QImage enabled = f.render();
        f.label->setEnabled(false);
        const QImage disabled = f.render();
        // Read from the Active group, although the label is disabled by now: the disabled look
        // must not take its colours from the Disabled group.
        const QColor light = f.label->palette().color(QPalette::Active, QPalette::Light);
        const QColor dark = f.label->palette().color(QPalette::Active, QPalette::Dark);
        // If two of these colours were equal, the comparisons below could pass without proving
        // anything.
        QVERIFY(light != dark && light != kGround && dark != kGround);
        int shadowPixels = 0, highlightPixels = 0;
        // Stops one row and one column early, because the highlight is looked up at x + 1, y + 1.
        for (int y = 0; y + 1 < enabled.height(); ++y)
            for (int x = 0; x + 1 < enabled.width(); ++x) {
                if (enabled.pixelColor(x, y) == QColor(255, 0, 255)) {
                    QCOMPARE(disabled.pixel(x, y), dark.rgb());
                    ++shadowPixels;
                    // The shadow text is drawn over the highlight, so the light colour can only be
                    // expected where the text itself left the ground bare.
                    if (enabled.pixelColor(x + 1, y + 1) == kGround) {
                        QCOMPARE(disabled.pixel(x + 1, y + 1), light.rgb());
                        ++highlightPixels;
                    }
                }
                // Neither copy reaches a pixel that is bare in the enabled picture and whose
                // upper-left neighbour is bare too, so it must still be ground.
                if (enabled.pixelColor(x, y) == kGround && x > 0 && y > 0 &&
                    enabled.pixelColor(x - 1, y - 1) == kGround)
                    QCOMPARE(disabled.pixel(x, y), kGround.rgb());
            }
        // Guards against an empty proof: with no fully inked pixel found, the loops would have
        // compared nothing that matters.
        QVERIFY(shadowPixels > 0 && highlightPixels > 0);
    }

    void fontSettersCopy_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("SmallFont") << 0;
        QTest::newRow("StrongFont") << 1;
        QTest::newRow("SymbolFont") << 2;
    }
    void fontSettersCopy()
    {
        QFETCH(int, which);
        TOHSymbLabel label;
        const auto get = [&] {
            return which == 0   ? label.smallFont()
                   : which == 1 ? label.strongFont()
                                : label.symbolFont();
        };
        QFont given = makeFont("Arial", 13, true);
        // Style hint and fixed pitch are set on top of what makeFont was given, to show that the
        // whole font is taken over and not just family, size and weight.
        given.setStyleHint(QFont::SansSerif);
        given.setFixedPitch(true);
        which == 0   ? label.setSmallFont(given)
        : which == 1 ? label.setStrongFont(given)
                     : label.setSymbolFont(given);
        // Keeps the font as it was handed over. QFont shares its data until one copy is changed,
        // so the edits to the given font below do not reach this one.
        const QFont copy = given;
        QCOMPARE(get(), copy);
        given.setPixelSize(40);
        given.setFamily("DejaVu Sans");
        given.setItalic(true);
        QCOMPARE(get(), copy);
        QCOMPARE(get().pixelSize(), 13);
        QVERIFY(get().bold());
        QVERIFY(get().fixedPitch());
    }

    // The extra fonts repaint and never resize; the normal font resizes an auto-sized label.
    void fontChangeRepaintsKeepsSize_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("resizes");
        QTest::newRow("SmallFont height") << 0 << false;
        QTest::newRow("SmallFont colour") << 1 << false;
        QTest::newRow("StrongFont") << 2 << false;
        QTest::newRow("SymbolFont colour") << 3 << false;
        QTest::newRow("normal Font") << 4 << true;
    }
    void fontChangeRepaintsKeepsSize()
    {
        QFETCH(int, change);
        QFETCH(bool, resizes);
        QWidget parent;
        parent.resize(400, 100);
        auto *label = new TOHSymbLabel(&parent);
        // Auto size is left at its default, on, unlike in the Fixture. Only so can the normal font
        // change the size in the last row.
        label->setFont(makeFont("Arial", 19));
        label->setCaption("$x $>2 $!y");
        int paints = 0;
        struct Counter : QObject {
            int *n;
            explicit Counter(int *count) : n(count) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*n;
                // False lets the event go on to the label, which still paints normally while being
                // counted.
                return false;
            }
        } counter(&paints);
        // Counted from the show, so the first paint is seen to be over before the change.
        label->installEventFilter(&counter);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QTRY_VERIFY(paints > 0);
        paints = 0;
        const QSize before = label->size();
        switch (change) {
        case 0:
            // Would make the box higher if the extra fonts took part in the sizing; the size must
            // stay as it was.
            label->setSmallCharHeight(30);
            break;
        case 1:
            label->setSmallFontColor(QColor(1, 2, 3));
            break;
        case 2:
            label->setStrongFont(makeFont("Arial", 40, true));
            break;
        case 3:
            // The caption has no symbol run, yet the change must still bring a repaint.
            label->setSymbolFontColor(QColor(1, 2, 3));
            break;
        case 4:
            label->setFont(makeFont("Arial", 40));
            break;
        }
        // Repaints are delivered by the event loop, so the count is polled. The size is compared
        // only afterwards, when the change has taken effect.
        QTRY_VERIFY(paints > 0);
        QCOMPARE(label->size() != before, resizes);
        // The counter is declared last, so it is destroyed before the parent and its label; the
        // filter comes off while both still exist.
        label->removeEventFilter(&counter);
    }
};

MENSOLIN_TEST_MAIN(TestSymbLabel)
#include "tst_symblabel.moc"
