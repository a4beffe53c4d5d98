// The formula sheet as a user meets it: its controls where the sheet puts them, the formulas
// hanging from the line of their "Surface = " labels, closing by a right click below the header
// strip and nothing else, and the same picture every time it opens.

#include "kit/FontSubstitutes.h"
#include "kit/TCustomLabel.h"
#include "kit/TGradPan.h"
#include "kit/ClickableImage.h"
#include "kit/TOHSymbLabel.h"
#include "formules/TFormuleForm.h"
#include "tests/support/Contrast.h"
#include "tests/support/TestMain.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSizeGrip>
#include <QTest>
#include <QTimer>

#include <functional>

class TestFormuleForm : public QObject {
    Q_OBJECT

    TFormuleForm *m_form = nullptr;

    // Searches the whole tree below the sheet, so Image1 inside GradPan1 is found as well as the
    // direct children. A control of the right name but another type than T counts as absent. The
    // qFatal aborts the whole run, which is why callers use the result without a null check.
    template <class T = QWidget> T *control(const char *name)
    {
        T *w = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Shows the sheet modally; `during` runs inside the modal showing. A watchdog closes a sheet
    // that stays up so that a failing case cannot hang. Returns whether the sheet was still
    // shown after `during`.
    // A click as the window system delivers it, so that a right click also raises the
    // context-menu event the way a user's does.
    void click(QWidget *w, Qt::MouseButton button, QPoint at)
    {
        // The event goes to the native window and not to `w`, so Qt itself picks the widget under
        // the point, and a control lying over `w` would receive the click. mapTo turns a point
        // inside `w` into the sheet's coordinates. The sheet has to be showing, because
        // windowHandle() needs a created window.
        QTest::mouseClick(m_form->windowHandle(), button, Qt::NoModifier, w->mapTo(m_form, at));
    }

    // Whether the window is still shown after an action that should close it (waited for) or
    // leave it open (a short pause, since the point is that nothing closes it).
    bool shownAfter(bool shouldClose)
    {
        if (shouldClose)
            return !QTest::qWaitFor([this] { return !m_form->isVisible(); }, 2000);
        QTest::qWait(20);
        return m_form->isVisible();
    }

    bool showModalAndRun(const std::function<void()> &during, bool shouldClose = false)
    {
        bool stillShown = false;
        QTimer::singleShot(0, m_form, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_form));
            during();
            stillShown = shownAfter(shouldClose);
            if (stillShown)
                m_form->Close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, m_form, [this] { m_form->Close(); });
        watchdog.start(10000);
        m_form->ShowModal();
        return stillShown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_form = new TFormuleForm;
        // Building the form must not show it; showing is left to ShowModal().
        QVERIFY(!m_form->isVisible());
    }
    void cleanupTestCase() { delete m_form; }

    void window()
    {
        QCOMPARE(m_form->size(), QSize(722, 490));
        QCOMPARE(m_form->palette().color(QPalette::Window), colorToQColor(6849676));
        QVERIFY(m_form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m_form->windowTitle(), QString("FormuleForm"));
    }

    // Every control in creation order (later ones paint over earlier ones), where the sheet
    // puts it; a size of 0 is "sized to the text" and checked on its own below.
    void controls()
    {
        // The row order is part of the test: the names are collected in this order and compared
        // with the sheet's own child list. Moving a row here without changing the creation order
        // makes the test fail.
        const struct {
            const char *name;
            QRect geometry;
        } expected[] = {
            {"Image2", {201, 130, 320, 320}}, {"Label5", {23, 100, 298, 22}},
            {"Label20", {26, 135, 119, 20}},  {"OHSymbLabel3", {112, 158, 600, 33}},
            {"Label1", {26, 191, 119, 20}},   {"OHSymbLabel1", {112, 214, 337, 33}},
            {"Label2", {26, 247, 183, 20}},   {"OHSymbLabel4", {112, 270, 345, 33}},
            {"Label3", {26, 303, 183, 20}},   {"OHSymbLabel5", {112, 326, 353, 33}},
            {"Label4", {26, 359, 183, 20}},   {"OHSymbLabel6", {112, 382, 273, 33}},
            {"Label6", {24, 160, 0, 22}},     {"Label7", {24, 216, 0, 22}},
            {"Label8", {24, 272, 0, 22}},     {"Label9", {24, 328, 0, 22}},
            {"Label10", {24, 384, 0, 22}},    {"Label11", {0, 236, 0, 0}},
            {"Label12", {490, 312, 211, 22}}, {"Label13", {486, 264, 211, 22}},
            {"Label14", {486, 288, 211, 22}}, {"Label16", {23, 420, 642, 22}},
            {"GradPan1", {0, 0, 722, 85}},
        };
        QStringList order;
        // children() holds direct children only, in stacking order, so a raise() or lower() on a
        // control would show up here too. Image1 belongs to GradPan1 and is therefore missing from
        // the list; it has its own checks at the end.
        for (QObject *child : m_form->children())
            if (child->isWidgetType())
                order << child->objectName();
        QStringList names;
        for (const auto &e : expected) {
            names << e.name;
            const QRect g = control(e.name)->geometry();
            // With a width of 0 only the top is compared, since the text and its font decide the
            // size. Label11 even gets its left edge from its text, as its right edge is the fixed
            // one.
            if (e.geometry.width() == 0) {
                QCOMPARE(g.top(), e.geometry.top());
                continue;
            }
            QCOMPARE(g, e.geometry);
        }
        // Comparing whole lists also catches a widget added to the sheet or removed from it, which
        // the lookups by name alone would not notice for an addition.
        QCOMPARE(order, names);
        QCOMPARE(control("Image1")->parent(), control("GradPan1"));
        QCOMPARE(control("Image1")->geometry(), QRect(177, 10, 367, 65));
        QCOMPARE(control<TGradPan>("GradPan1")->colorStart(), colorToQColor(5158607));
    }

    // Sized to their text: "Surface = " one 22-px line high, the unit title ending at 697.
    void autoSizedLabels()
    {
        // One font measures all five labels, so a label set in a font of another width fails even
        // though its own size would fit its own text.
        const QFont body = control<TLabel>("Label6")->font();
        for (const char *name : {"Label6", "Label7", "Label8", "Label9", "Label10"}) {
            auto *l = control<TLabel>(name);
            QCOMPARE(l->caption(), QString("Surface = "));
            QCOMPARE(l->height(), 22);
            QCOMPARE(l->width(), QFontMetrics(body).horizontalAdvance("Surface = "));
            QVERIFY(!l->transparent());
        }
        auto *units = control<TLabel>("Label11");
        QCOMPARE(units->caption(), QString::fromUtf8("Unités de mesure"));
        // QRect::right() is the last column inside the rectangle, left + width - 1, so 1 is added
        // to get the edge just after it.
        QCOMPARE(units->geometry().right() + 1, 697);
        QCOMPARE(units->width(), QFontMetrics(units->font()).horizontalAdvance(units->caption()));
    }

    void labelFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("charHeight");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("colour");
        QTest::newRow("title") << "Label5" << 21 << false << 11794687;
        QTest::newRow("unit title") << "Label11" << 21 << false << 11794687;
        QTest::newRow("heading") << "Label2" << 11 << true << 16777215;
        QTest::newRow("body") << "Label9" << 19 << false << 16777215;
        QTest::newRow("unit line") << "Label12" << 19 << false << 16777215;
        QTest::newRow("note") << "Label16" << 19 << false << 5755391;
    }
    void labelFonts()
    {
        QFETCH(QString, name);
        QFETCH(int, charHeight);
        QFETCH(bool, bold);
        QFETCH(int, colour);
        auto *l = control<TLabel>(name.toLatin1().constData());
        // family() returns the family that was asked for, not the one the system found, so this
        // does not prove that the face is installed. pixelSize() on the next line is -1 for a font
        // set in points, so the check also demands sizes set in pixels.
        QCOMPARE(l->font().family(), QString("Liberation Sans"));
        QCOMPARE(l->font().pixelSize(), charHeight);
        QCOMPARE(l->font().bold(), bold);
        QCOMPARE(l->fontColor(), colorToQColor(colour));
    }

    // Each formula: its runs, its fonts, and its 29-px box hanging at the top of its
    // "Surface = " label, so both texts share one line.
    void formulas_data()
    {
        // In the runs column a leading ">" marks a raised run, an exponent; the other runs stand
        // on the line. Spaces at the end of a run count, because the texts are compared exactly.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("Boyd") << "OHSymbLabel3"
                              << "Label6"
                              << QStringList{"0,0003207 x ( Poids x 1000 ) ",
                                             ">(0,7285 - 0,0188 x log( Poids x 1000 )) ",
                                             "x Taille ", ">0,3"};
        QTest::newRow("DuBois") << "OHSymbLabel1"
                                << "Label7"
                                << QStringList{"0,007184 x Poids ", ">0,425 ", "x Taille ",
                                               ">0,725"};
        QTest::newRow("Gehan and George")
            << "OHSymbLabel4"
            << "Label8" << QStringList{"0,0235 x Poids ", ">0,51456 ", "x Taille ", ">0,42246"};
        QTest::newRow("Haycock") << "OHSymbLabel5"
                                 << "Label9"
                                 << QStringList{"0,024265 x Poids ", ">0,5378 ", "x Taille ",
                                                ">0,3964"};
        // Reads as (weight x height / 3600) to the power 0,5. For 65 kg and 170 cm that is 11050 /
        // 3600 = 3,0694, whose square root is about 1,75198.
        QTest::newRow("Mosteller")
            << "OHSymbLabel6"
            << "Label10" << QStringList{"( Poids x Taille / 3600 ) ", ">0,5"};
    }
    void formulas()
    {
        QFETCH(QString, name);
        QFETCH(QString, surface);
        QFETCH(QStringList, runs);
        auto *f = control<TOHSymbLabel>(name.toLatin1().constData());
        QStringList got;
        // Text and kind are folded into one string per run, so a single list comparison covers
        // both. Only normal and raised runs are accepted, since a run of another kind would
        // otherwise pass for a normal one.
        for (const SymbolRun &r : SymbolLayout::cutRuns(f->caption())) {
            QVERIFY(r.kind == SymbolRunKind::Normal || r.kind == SymbolRunKind::Raised);
            got << (r.kind == SymbolRunKind::Raised ? ">" : "") + r.text;
        }
        QCOMPARE(got, runs);
        QVERIFY(!f->autoSize() && f->transparent());
        QCOMPARE(f->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(f->font().pixelSize(), 19);
        QCOMPARE(f->fontColor(), colorToQColor(16777215));
        QCOMPARE(f->smallFont().pixelSize(), 13);
        QVERIFY(f->smallFont().bold());
        QCOMPARE(f->smallFontColor(), colorToQColor(8454143));
        // None of the five captions uses the strong or symbol style, as the loop above has just
        // checked for this one; these lines pin the control's settings, not something visible in
        // the formula.
        QCOMPARE(f->strongFont().pixelSize(), 19);
        QVERIFY(f->strongFont().bold());
        QCOMPARE(f->strongFontColor(), colorToQColor(0));
        QCOMPARE(f->symbolFont().family(), QString("Symbol"));
        QCOMPARE(f->symbolFontColor(), colorToQColor(16711680));
        // The edges of the box are relative to the control, hence the added f->y(). For
        // OHSymbLabel3, at 158 and 33 high, a centred box of 29 leaves (33 - 29) / 2 = 2 above it,
        // and 158 + 2 = 160 is the top of Label6.
        const SymbolLayout::Edges box = f->textBox();
        QCOMPARE(box.bottom - box.top, 29);
        QCOMPARE(f->y() + box.top, control(surface.toLatin1().constData())->y());
    }

    // An exponent applies to what stands just before it, so a reader takes the formula as it is
    // computed only if every run closes the brackets it opens: a base ending in an open
    // "( Poids x 1000" puts the exponent on "1000" alone.
    void everyRunClosesItsBrackets_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"OHSymbLabel3", "OHSymbLabel1", "OHSymbLabel4", "OHSymbLabel5", "OHSymbLabel6"})
            QTest::newRow(name) << name;
    }
    void everyRunClosesItsBrackets()
    {
        QFETCH(QString, name);
        for (const SymbolRun &r :
             SymbolLayout::cutRuns(control<TOHSymbLabel>(name.toLatin1().constData())->caption())) {
            // Counted afresh for each run, so a bracket opened in one run and closed in the next
            // fails. In Boyd's exponent "(0,7285 - 0,0188 x log( Poids x 1000 )) " the depth goes
            // 1, 2, 1, 0. The check inside the loop catches a closing bracket that comes first, as
            // in ")(", which would still end at 0.
            int depth = 0;
            for (const QChar c : r.text) {
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                QVERIFY2(depth >= 0, qPrintable(r.text));
            }
            QVERIFY2(depth == 0, qPrintable(r.text));
        }
    }

    // The disc stays a little lighter than the sheet where the formulas begin, and every text
    // drawn over it, in each colour it uses there, has a contrast of 3:1 at least with every
    // disc pixel under its box. The disc is the circle inscribed in its picture; a rim of a few
    // pixels, blended with the corners, is left out.
    void textsOnTheDiscContrast()
    {
        auto *disc = control<ClickableImage>("Image2");
        // Grabbing the disc widget alone leaves out the texts, which are its siblings, so each
        // colour is measured against the bare picture. The code uses widget coordinates as pixel
        // positions, which holds at a device pixel ratio of 1.
        const QImage picture = disc->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor window = m_form->palette().color(QPalette::Window);
        const QPointF centre(disc->width() / 2.0, disc->height() / 2.0);
        // For the 320-pixel picture this is 160 - 4 = 156.
        const double radius = disc->width() / 2.0 - 4;
        // Row 60 of the picture is row 130 + 60 = 190 of the sheet, the last row of the first
        // formula's control.
        const QColor upper = picture.pixelColor(disc->width() / 2, 60);
        QVERIFY(relativeLuminance(upper) > relativeLuminance(window));
        QVERIFY2(contrastRatio(upper, window) < 1.25, "a little lighter, not a light disc");

        QStringList checked;
        const auto check = [&](QWidget *text, const QList<QColor> &colours) {
            // The disc and the texts are direct children of the sheet, so their geometries share
            // one coordinate system. Label5, for example, ends at row 121, above the disc's top at
            // 130, and is skipped.
            const QRect over = text->geometry().intersected(disc->geometry());
            if (over.isEmpty())
                return;
            // 21:1, black on white, is the highest contrast there is. If the value is still 21
            // after the loops, the box met only the corners or the rim of the picture, and the
            // text is not listed as checked.
            double worst = 21;
            for (int y = over.top(); y <= over.bottom(); ++y)
                for (int x = over.left(); x <= over.right(); ++x) {
                    const QPoint p = QPoint(x, y) - disc->pos();
                    // The half pixel measures from the middle of the pixel, to match a centre that
                    // lies between two pixels when the width is even.
                    if (QLineF(centre, QPointF(p) + QPointF(0.5, 0.5)).length() > radius)
                        continue;
                    for (const QColor &c : colours)
                        worst = qMin(worst, contrastRatio(c, picture.pixelColor(p)));
                }
            if (worst < 21)
                checked << text->objectName();
            // A failure returns from the lambda only, so the remaining texts are still measured
            // and reported in the same run.
            QVERIFY2(worst >= 3.0,
                     qPrintable(
                         QStringLiteral("%1: %2:1").arg(text->objectName()).arg(worst, 0, 'f', 2)));
        };
        for (TLabel *l : m_form->findChildren<TLabel *>())
            check(l, {l->fontColor()});
        // Only the colours of runs present in the caption are judged; the strong and symbol
        // colours do not count while no caption uses them.
        for (TOHSymbLabel *f : m_form->findChildren<TOHSymbLabel *>()) {
            QList<QColor> colours;
            for (const SymbolRun &r : SymbolLayout::cutRuns(f->caption()))
                colours << (r.kind == SymbolRunKind::Normal   ? f->fontColor()
                            : r.kind == SymbolRunKind::Strong ? f->strongFontColor()
                            : r.kind == SymbolRunKind::Symbol ? f->symbolFontColor()
                                                              : f->smallFontColor());
            check(f, colours);
        }
        // The formulas with their light yellow exponents, and the yellow line across the
        // disc's bottom, are among the texts on it.
        for (const char *name : {"OHSymbLabel3", "OHSymbLabel6", "Label12", "Label16"})
            QVERIFY2(checked.contains(name), qPrintable(checked.join(' ')));
    }

    // In the rendered sheet "Surface = " and the formula's first digits have their tops on the
    // same row (capitals and digits are equally high in this face).
    void formulasShareTheLineOfSurface()
    {
        const QImage img = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The picture is saved only when the variable names a directory; no check depends on it.
        if (const QByteArray dir = qgetenv("MENSOLIN_SCREENSHOTS"); !dir.isEmpty())
            img.save(QDir(QString::fromLocal8Bit(dir)).filePath("formuleform.png"));
        // Returns the first row, from the top, that holds a nearly white pixel, or -1 if there is
        // none. The end columns and rows are excluded. The limit of 200 on all three channels
        // passes over the faint blended edges of the letters and the darker ground.
        const auto whiteTop = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                        return y;
                }
            return -1;
        };
        for (int row = 0; row < 5; ++row) {
            // The five "Surface = " labels are 56 rows apart: 160, 216, 272, 328 and 384. The ten
            // columns from 24 cover the start of the label's text, and those from 112 the start of
            // the formula.
            const int top = 160 + 56 * row;
            const int surface = whiteTop(24, 34, top, top + 22);
            const int formula = whiteTop(112, 122, top, top + 22);
            // Also rejects the -1 of a label with no white pixel; without this, two missing texts
            // would compare as equal below.
            QVERIFY(surface > top);
            QCOMPARE(formula, surface);
        }
    }

    void endings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape closes, as a right click does") << "Escape" << true;
        QTest::newRow("Return stays") << "Return" << false;
        QTest::newRow("keypad Enter stays") << "Enter" << false;
        QTest::newRow("close from the window system hides") << "close" << true;
        QTest::newRow("Close() hides") << "Close" << true;
    }
    void endings()
    {
        QFETCH(QString, action);
        QFETCH(bool, closes);
        const QHash<QString, Qt::Key> keys{
            {"Escape", Qt::Key_Escape}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
        int result = -1;
        bool shown = false;
        QTimer::singleShot(0, m_form, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_form));
            if (keys.contains(action))
                QTest::keyClick(m_form->windowHandle(), keys.value(action));
            else if (action == "close")
                m_form->close();
            else
                m_form->Close();
            shown = shownAfter(closes);
            if (shown)
                m_form->Close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, m_form, [this] { m_form->Close(); });
        watchdog.start(10000);
        result = m_form->ShowModal();
        QCOMPARE(shown, !closes);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!m_form->isVisible());
    }

    // The focus starts on the first formula and Tab walks the five in the sheet's order, round
    // to the first again (tst_atspi hears each read whole).
    void tabWalksTheFormulas()
    {
        QStringList order;
        QString first;
        const bool shown = showModalAndRun([&] {
            first = m_form->focusWidget() ? m_form->focusWidget()->objectName() : QString();
            for (int i = 0; i < 5 && m_form->focusWidget(); ++i) {
                QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
                order << m_form->focusWidget()->objectName();
            }
        });
        QVERIFY(shown);
        QCOMPARE(first, QString("OHSymbLabel3"));
        QCOMPARE(order, (QStringList{"OHSymbLabel1", "OHSymbLabel4", "OHSymbLabel5", "OHSymbLabel6",
                                     "OHSymbLabel3"}));
    }

    void frame()
    {
        // Borderless, fixed, without the dialog's size grip, centred on every showing.
        QVERIFY(m_form->windowFlags() & Qt::FramelessWindowHint);
        // The whole type field is compared, because Qt::Dialog contains the Qt::Window bit and a
        // plain bit test would accept it as well.
        QCOMPARE(m_form->windowFlags() & Qt::WindowType_Mask, Qt::Window);
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        QVERIFY(!m_form->isSizeGripEnabled());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Moving the sheet to two different places first shows that the centring is done at each
        // showing and is not left over from the last one.
        for (const QPoint away : {QPoint(0, 0), QPoint(37, 11)}) {
            m_form->move(away);
            QPoint seenAt;
            QTimer::singleShot(0, m_form, [&] {
                seenAt = m_form->pos();
                QVERIFY(!m_form->findChild<QSizeGrip *>());
                m_form->Close();
            });
            m_form->ShowModal();
            // On a 1280 x 1024 screen at the origin, for example, this gives (1280 - 722) / 2 =
            // 279 and (1024 - 490) / 2 = 267.
            QCOMPARE(seenAt, QPoint(screen.x() + (screen.width() - m_form->width()) / 2,
                                    screen.y() + (screen.height() - m_form->height()) / 2));
        }
    }

    void rightClickCloses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closes");
        const int right = int(Qt::RightButton), left = int(Qt::LeftButton);
        QTest::newRow("right on the background") << "" << QPoint(700, 470) << right << true;
        QTest::newRow("right on the disc") << "Image2" << QPoint(160, 300) << right << true;
        QTest::newRow("right on a heading") << "Label20" << QPoint(10, 10) << right << true;
        QTest::newRow("right on a formula") << "OHSymbLabel1" << QPoint(50, 16) << right << true;
        QTest::newRow("right on Surface =") << "Label8" << QPoint(5, 5) << right << true;
        QTest::newRow("right on the note") << "Label16" << QPoint(100, 10) << right << true;
        QTest::newRow("right on the header strip")
            << "GradPan1" << QPoint(20, 40) << right << false;
        QTest::newRow("right on the logo") << "Image1" << QPoint(180, 30) << right << false;
        QTest::newRow("left on the background") << "" << QPoint(700, 470) << left << false;
        QTest::newRow("left on a formula") << "OHSymbLabel3" << QPoint(50, 16) << left << false;
        QTest::newRow("left on the disc") << "Image2" << QPoint(160, 300) << left << false;
    }
    void rightClickCloses()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, closes);
        QWidget *w = target.isEmpty() ? m_form : control(target.toLatin1().constData());
        const bool stillShown =
            showModalAndRun([&] { click(w, Qt::MouseButton(button), at); }, closes);
        QCOMPARE(!stillShown, closes);
        QVERIFY(!m_form->isVisible());
    }

    void opensTheSameEachTime()
    {
        QImage first, second;
        showModalAndRun([&] { first = m_form->grab().toImage(); });
        showModalAndRun(
            [&] {
                second = m_form->grab().toImage();
                click(m_form, Qt::RightButton, QPoint(700, 470));
            },
            true);
        QVERIFY(!first.isNull());
        QCOMPARE(second, first);
    }
};

MENSOLIN_TEST_MAIN(TestFormuleForm)
#include "tst_formuleform.moc"
