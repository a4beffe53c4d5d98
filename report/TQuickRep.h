#pragma once
// Our report component: a page described by bands and items (TQRBand, TQRLabel, TQRImage,
// TQRChart), placed in millimetres from the paper's corner and drawn by one render() from a
// snapshot of what is printed, on any painter - the printer's, or a PDF or an image in tests.
//
// TQuickRep: the report. Print() sends one job straight to the system's default printer (no
// dialog, no preview, no progress window), named after ReportTitle: the page is made as a PDF
// document in memory and handed over whole. The printer itself is behind ReportPrinter, loaded
// at the first print. A print is done only when the printing system has confirmed the job; in
// every other case (no default printer, no scheduler, a scheduler that does not answer in time
// or drops the connection, a job refused or given up) nothing reaches paper, and a print that
// looks done must not hide that: the user is told why, in the one question that offers the same
// page as a PDF file instead. When the printing system cannot say whether a job it was told to
// let go prints, the question says so, never that it was not printed. Where the face the page
// needs is missing (FontCheck), Print refuses before anything is made: a sheet without text is
// neither printed nor saved.

#include "core/PrintSnapshot.h"

#include <QByteArray>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class TQRBand;
class ReportPrinter;

class TQuickRep : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString reportTitle READ ReportTitle WRITE setReportTitle)
    Q_PROPERTY(QSizeF paperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(int copies READ copies WRITE setCopies)
public:
    explicit TQuickRep(QWidget *parent = nullptr);

    // The job's document name.
    QString ReportTitle() const { return m_reportTitle; }
    void setReportTitle(const QString &title) { m_reportTitle = title; }
    // Portrait paper in millimetres.
    QSizeF paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF &size) { m_paperSize = size; }
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }

    QList<TQRBand *> bands() const;

    // How a Print ended, for whoever tells the user about it (the screen reader's announcement).
    enum class PrintOutcome {
        Printed,     // the printing system has the job and let it go
        Unconfirmed, // it may have printed: the printing system did not say
        NotPrinted,  // nothing reached paper, and no PDF file was saved
        SavedAsPdf,  // nothing reached paper; the page was saved as a PDF file instead
        Refused      // not even tried: the page could not be drawn (a missing face)
    };
    Q_ENUM(PrintOutcome)

    // Draws the page on a painter whose device is the paper: the device's resolution gives the
    // millimetre scale, its origin is the paper's corner.
    void render(QPainter &painter, const PrintSnapshot &snapshot) const;

    // Prints to the default printer and returns once the job is handed to the printing system.
    // Meanwhile the windows keep painting, with a busy pointer, and take no input. Emits
    // printFinished() with what it returns; a refusal is then thrown as PrinterError, for the
    // error display.
    PrintOutcome Print(const PrintSnapshot &snapshot);
    // While the print question is open: the page's document made and the printing module
    // opened now, so that the Print of this snapshot that follows a "Oui" only sends.
    void prepare(const PrintSnapshot &snapshot);
    // The same page on another printer; the printer is shared with the hand-off, which may
    // outlive the call when the printer stops answering.
    PrintOutcome printTo(const std::shared_ptr<ReportPrinter> &printer,
                         const PrintSnapshot &snapshot);
    // The same page as a one-page PDF file at `path`, written whole or not at all; a failure is
    // thrown as FileCreateError with the path and the system's reason.
    void saveAsPdf(const QString &path, const PrintSnapshot &snapshot) const;

    // Where the PDF goes when there is no default printer: given the proposed path, the chosen
    // one, empty when the user gave up. Qt's save dialog unless replaced (tests answer it here).
    using PdfPathChooser = std::function<QString(const QString &proposed)>;
    void setPdfPathChooser(PdfPathChooser chooser) { m_choosePdfPath = std::move(chooser); }

Q_SIGNALS:
    // `pdfPath` is the saved file's, for SavedAsPdf.
    void printFinished(TQuickRep::PrintOutcome outcome, const QString &pdfPath);

private:
    QPageLayout pageLayout() const;
    // The page as a one-page PDF document in memory; empty when the texts' face is missing or
    // the PDF engine cannot start or finish.
    QByteArray pdfDocument(const PrintSnapshot &snapshot) const;
    // The document prepare() made for this snapshot, else made now; used once.
    QByteArray takeDocument(const PrintSnapshot &snapshot);
    // Nothing was printed, as the sentences `unprinted` say why: asks whether to save the page as
    // a PDF file instead, and does so; emits what came of it.
    PrintOutcome offerPdf(const QString &unprinted, const PrintSnapshot &snapshot,
                          PrintOutcome unsaved = PrintOutcome::NotPrinted);
    PrintOutcome finished(PrintOutcome outcome, const QString &pdfPath = QString());

    QString m_reportTitle;
    QSizeF m_paperSize = QSizeF(210, 297);
    int m_copies = 1;
    PdfPathChooser m_choosePdfPath;
    PrintSnapshot m_preparedFor;
    QByteArray m_prepared;
};
