#pragma once
// Reads a printed page back as a user's tools see it: poppler's words with their boxes in
// millimetres (pdftotext -bbox), the page count and size (pdfinfo), and a picture (pdftoppm);
// and the document a print left in a scheduler's jobs directory.

#include "tests/support/Process.h"

#include <QDir>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <QXmlStreamReader>

namespace pdfpage {

struct Word {
    QString text;
    QRectF mm; // from the paper's top-left corner
};

inline QVector<Word> words(const QString &pdf)
{
    const double mmPerPt = 25.4 / 72.0;
    QVector<Word> out;
    QXmlStreamReader xml(toolOutput("pdftotext", {"-bbox", pdf, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word") {
            const auto a = xml.attributes();
            const double x0 = a.value("xMin").toDouble(), y0 = a.value("yMin").toDouble();
            const double x1 = a.value("xMax").toDouble(), y1 = a.value("yMax").toDouble();
            Word w;
            w.mm = QRectF(QPointF(x0, y0) * mmPerPt, QPointF(x1, y1) * mmPerPt);
            w.text = xml.readElementText();
            out.append(w);
        }
    }
    return out;
}

// Every run of consecutive words on one line that spells `text` (blanks between words ignored),
// as one box.
inline QVector<QRectF> find(const QVector<Word> &all, const QString &text)
{
    const QStringList tokens = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QVector<QRectF> found;
    for (int i = 0; i + tokens.size() <= all.size(); ++i) {
        bool match = true;
        for (int k = 0; k < tokens.size() && match; ++k) {
            const Word &w = all[i + k];
            match = w.text == tokens[k] && qAbs(w.mm.top() - all[i].mm.top()) < 0.2;
        }
        if (match && !tokens.isEmpty()) {
            QRectF r = all[i].mm;
            for (int k = 1; k < tokens.size(); ++k)
                r = r.united(all[i + k].mm);
            found.append(r);
        }
    }
    return found;
}

// The words whose box lies in `area`.
inline QStringList wordsIn(const QVector<Word> &all, const QRectF &area)
{
    QStringList out;
    for (const Word &w : all)
        if (area.contains(w.mm.center()))
            out.append(w.text);
    return out;
}

inline int pageCount(const QString &pdf)
{
    const QRegularExpression re("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const auto m = re.match(toolOutput("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page's size in millimetres.
inline QSizeF pageSizeMm(const QString &pdf)
{
    const QRegularExpression re("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts",
                                QRegularExpression::MultilineOption);
    const auto m = re.match(toolOutput("pdfinfo", {pdf}));
    if (!m.hasMatch())
        return QSizeF();
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72.0);
}

// Where the queue of the print fixture's scheduler the test was given (scripts/cups.sh, started
// by ctest; MENSOLIN_CUPS_FIXTURE, "cups" unless told) writes its documents.
inline QString fixtureJobsDir()
{
    return qEnvironmentVariable("MENSOLIN_TESTENV") + "/" +
           qEnvironmentVariable("MENSOLIN_CUPS_FIXTURE", "cups") + "/jobs";
}

// The documents a scheduler's queue backend has written into `jobsDir`.
inline QStringList jobs(const QString &jobsDir)
{
    return QDir(jobsDir).entryList({"*.pdf"}, QDir::Files);
}

// The path of a document in `jobsDir` that is not among `before` (names from jobs()), waiting
// for it up to `tries` times 50 ms while the event loop runs; empty if none comes.
inline QString waitForNewJob(const QString &jobsDir, const QStringList &before, int tries)
{
    for (int i = 0; i < tries; ++i) {
        for (const QString &f : jobs(jobsDir))
            if (!before.contains(f))
                return jobsDir + '/' + f;
        QTest::qWait(50);
    }
    return QString();
}

// The first page as a picture at `dpi`; also kept as `pngBase`.png for looking at.
inline QImage picture(const QString &pdf, int dpi, const QString &pngBase)
{
    runTool("pdftoppm",
            {"-png", "-r", QString::number(dpi), "-f", "1", "-singlefile", pdf, pngBase});
    return QImage(pngBase + ".png").convertToFormat(QImage::Format_RGB32);
}

// Pixels in `areaMm` within `tolerance` of `colour` on each channel.
inline int countColour(const QImage &img, int dpi, const QRectF &areaMm, const QColor &colour,
                       int tolerance = 8)
{
    const double px = dpi / 25.4;
    const QRect area =
        QRectF(areaMm.topLeft() * px, areaMm.bottomRight() * px).toRect() & img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance &&
                qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace pdfpage
