// Out of memory in an event handler: the error display allocates too, so it may fail the same
// way. The program must not abort: the message goes to standard error and the event loop goes
// on. Allocations through operator new are made to fail on demand, as a full memory would.

#include "../programme/BoxAnswerer.h"
#include "TestMain.h"

#include <QFile>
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

} // namespace

class TestOutOfMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayFails_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("written");
        QTest::newRow("out of memory in the handler and in the display")
            << 0 << QString::fromUtf8("Erreur non affichée : std::bad_alloc\n");
        QTest::newRow("a conversion error the display cannot show")
            << 1
            << QString::fromUtf8("Erreur non affichée : 'abc' n'est pas une valeur entière "
                                 "correcte\n");
        QTest::newRow("something thrown that is no standard exception")
            << 2 << QString::fromUtf8("Erreur non affichée : exception inconnue\n");
    }

    void displayFails()
    {
        QFETCH(int, kind);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        BoxAnswerer boxes; // any box shown fails the test
        bool after = false;
        {
            StderrCapture err(dir.filePath("stderr"));
            // Both handlers come from the event loop, as a click's would.
            QTimer::singleShot(0, Application(), [kind] {
                Application()->Guard([kind] {
                    if (kind == 2)
                        throw NotAStdException();
                    const std::runtime_error conversion(
                        "'abc' n'est pas une valeur entière correcte");
                    // The very next allocation - the error display's first - fails.
                    g_failingAllocations = 1;
                    if (kind == 0)
                        throw std::bad_alloc();
                    throw conversion;
                });
            });
            QTimer::singleShot(50, Application(), [&after] { after = true; });
            QTRY_VERIFY(after);
            g_failingAllocations = 0;
            QCOMPARE(err.text(), written);
        }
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
        Application()->Guard([] { throw std::runtime_error("Poids nul : aucun calcul"); });
        const QString written = err.text();
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().front().text, QStringLiteral("Poids nul : aucun calcul."));
        QVERIFY2(!written.contains(QString::fromUtf8("Erreur non affichée")), qPrintable(written));
    }
};

MENSOLIN_TEST_MAIN(TestOutOfMemory)
#include "tst_outofmemory.moc"
