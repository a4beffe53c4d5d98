// Out of memory in an event handler: the error display allocates too, so it may fail the same
// way, and so may Qt's own handling of the events that follow (painting the window). The program
// must not abort: the messages go to standard error, the event loop goes on and the window
// still paints. Allocations through operator new are made to fail on demand, as a full memory
// would.

#include "tests/support/BoxAnswerer.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <unistd.h>

namespace {
// How many of the next allocations fail.
std::atomic<int> g_failingAllocations{0};
} // namespace

void *operator new(std::size_t size)
{
    if (g_failingAllocations.load() > 0) {
        g_failingAllocations.fetch_sub(1);
        throw std::bad_alloc();
    }
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace {

// Standard error, as the program writes it, into a file while the object lives.
class StderrCapture {
public:
    explicit StderrCapture(const QString &path) : m_path(path)
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        FILE *f = std::fopen(QFile::encodeName(path).constData(), "w");
        dup2(fileno(f), STDERR_FILENO);
        std::fclose(f);
    }
    ~StderrCapture() { restore(); }
    QString text()
    {
        restore();
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QString m_path;
    int m_saved = -1;
};

struct NotAStdException {};

// The paint events a widget receives while the object lives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

class TestOutOfMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayFails_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("failing"); // allocations that fail from the throw on
        QTest::addColumn<QString>("written");
        QTest::newRow("out of memory in the handler and in the display")
            << 0 << 1 << QString::fromUtf8("Erreur non affichée : std::bad_alloc\n");
        QTest::newRow("a conversion error the display cannot show")
            << 1 << 1
            << QString::fromUtf8("Erreur non affichée : 'abc' n'est pas une valeur entière "
                                 "correcte\n");
        QTest::newRow("something thrown that is no standard exception")
            << 2 << 0 << QString::fromUtf8("Erreur non affichée : exception inconnue\n");
        QTest::newRow("two allocations fail")
            << 0 << 2 << QString::fromUtf8("Erreur non affichée : std::bad_alloc\n");
        QTest::newRow("three allocations fail")
            << 0 << 3 << QString::fromUtf8("Erreur non affichée : std::bad_alloc\n");
    }

    void displayFails()
    {
        QFETCH(int, kind);
        QFETCH(int, failing);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        BoxAnswerer boxes; // any box shown fails the test
        // A window on screen, as the main window is when a handler runs: the allocations that
        // fail after the display's may come in its painting.
        QLabel window(QStringLiteral("avant"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool after = false;
        {
            StderrCapture err(dir.filePath("stderr"));
            // Both handlers come from the event loop, as a click's would.
            QTimer::singleShot(0, application(), [kind, failing, &window] {
                application()->guard([kind, failing, &window] {
                    window.setText(QStringLiteral("pendant"));
                    if (kind == 2)
                        throw NotAStdException();
                    const std::runtime_error conversion(
                        "'abc' n'est pas une valeur entière correcte");
                    // The very next allocations - the error display's first - fail.
                    g_failingAllocations = failing;
                    if (kind == 0)
                        throw std::bad_alloc();
                    throw conversion;
                });
            });
            QTimer::singleShot(50, application(), [&after] { after = true; });
            QTRY_VERIFY(after);
            g_failingAllocations = 0;
            // The display's failure, then one line for each event that a failure dropped.
            const QString text = err.text();
            QVERIFY2(text.startsWith(written), qPrintable(text));
            const QStringList dropped = text.mid(written.size()).split(u'\n', Qt::SkipEmptyParts);
            // Past the display's, the failures reach Qt's own handling of the window's events.
            QVERIFY2(dropped.size() < std::max(failing, 1) && (failing < 2 || !dropped.isEmpty()),
                     qPrintable(text));
            for (const QString &line : dropped)
                QCOMPARE(line, QString::fromUtf8("Erreur non affichée : std::bad_alloc"));
        }
        // The window lives on and paints again.
        PaintCount painted(window);
        window.setText(QStringLiteral("après"));
        QTRY_VERIFY(painted.count() > 0);
        QVERIFY(window.isVisible());
        QVERIFY2(boxes.seen().isEmpty(), "a box showed");
        QVERIFY2(boxes.unexpected().isEmpty(), qPrintable(boxes.unexpected().join(" | ")));
    }

    void displayShownWhenItCan()
    {
        // With memory to spare, the same failure is shown by the error display as usual, and
        // nothing goes to standard error.
        QTemporaryDir dir;
        BoxAnswerer boxes;
        boxes.expect("ErrorDisplay", "OK");
        StderrCapture err(dir.filePath("stderr"));
        application()->guard([] { throw std::runtime_error("Poids nul : aucun calcul"); });
        const QString written = err.text();
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().front().text, QStringLiteral("Poids nul : aucun calcul."));
        QVERIFY2(!written.contains(QString::fromUtf8("Erreur non affichée")), qPrintable(written));
    }
};

MENSOLIN_TEST_MAIN(TestOutOfMemory)
#include "tst_outofmemory.moc"
