#include "report/TQuickRep.h"

#include "core/SheetFileName.h"
#include "kit/FileCreateError.h"
#include "kit/MessageDlg.h"
#include "printer/PrinterError.h"
#include "printer/PrinterTimeout.h"
#include "printer/PrinterWait.h"
#include "printer/ReportPrinter.h"
#include "report/TQRBand.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QString chooseWithSaveDialog(const QString &proposed)
{
    // Qt's own dialog rather than the desktop's: it speaks French through qtbase_fr like the
    // rest of the program, whatever the desktop.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                        QStringLiteral("Enregistrer la fiche au format PDF"),
                                        proposed, QStringLiteral("Documents PDF (*.pdf)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// The question's first sentences when the printing system failed: its reason, then what came
// of it.
QString notPrinted(const PrinterError &e)
{
    QString reason = QString::fromUtf8(e.what());
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return reason + QStringLiteral(" La fiche n'a pas été imprimée.");
}

} // namespace

TQuickRep::TQuickRep(QWidget *parent) : QWidget(parent), m_choosePdfPath(chooseWithSaveDialog) {}

QList<TQRBand *> TQuickRep::bands() const
{
    return findChildren<TQRBand *>(QString(), Qt::FindDirectChildrenOnly);
}

void TQuickRep::render(QPainter &painter, const PrintSnapshot &snapshot) const
{
    for (const TQRBand *band : bands()) {
        painter.save();
        const QPaintDevice *device = painter.device();
        painter.scale(device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        band->print(painter, snapshot);
        painter.restore();
    }
}

void TQuickRep::Print(const PrintSnapshot &snapshot)
{
    std::shared_ptr<ReportPrinter> printer;
    try {
        printer = openDefaultPrinter();
    } catch (const PrinterError &e) {
        offerPdf(notPrinted(e), snapshot);
        return;
    }
    if (printer)
        printTo(printer, snapshot);
    else
        offerPdf(QStringLiteral("Aucune imprimante par défaut n'est disponible : la fiche n'a pas "
                                "été imprimée."),
                 snapshot);
}

void TQuickRep::offerPdf(const QString &unprinted, const PrintSnapshot &snapshot)
{
    if (!messageDlgConfirmation(unprinted +
                                QStringLiteral(" Enregistrer la fiche au format PDF ?")))
        return;
    const SheetValues &v = snapshot.values;
    const QString path = m_choosePdfPath(
        QDir(documentsFolder()).filePath(sheetFileName(v.name, v.firstName, v.examDate)));
    if (!path.isEmpty())
        saveAsPdf(path, snapshot);
}

QByteArray TQuickRep::pdfDocument(const PrintSnapshot &snapshot) const
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(m_reportTitle);
    writer.setCreator(QStringLiteral("MENSOLIN"));
    writer.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return QByteArray();
    render(painter, snapshot);
    return painter.end() ? pdf : QByteArray();
}

void TQuickRep::saveAsPdf(const QString &path, const PrintSnapshot &snapshot) const
{
    const auto fail = [&path](const QString &reason) {
        return FileCreateError(QStringLiteral("Impossible d'enregistrer la fiche dans « %1 » (%2)")
                                   .arg(QDir::toNativeSeparators(path), reason)
                                   .toStdString());
    };
    // Made whole in memory first, so that what reaches the disk is checked at every step.
    const QByteArray pdf = pdfDocument(snapshot);
    if (pdf.isEmpty())
        throw fail(QStringLiteral("la page ne peut pas être mise en PDF"));
    // Until the commit the page is in a temporary file beside `path`, which QSaveFile removes
    // when it goes without a commit. Unbuffered, so that each write's result is the disk's.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fail(file.errorString());
    // A disk that takes only part of a write says so at the write that follows.
    for (qsizetype at = 0; at < pdf.size();) {
        const qint64 written = file.write(pdf.constData() + at, pdf.size() - at);
        if (written <= 0)
            throw fail(file.errorString());
        at += written;
    }
    if (!file.flush())
        throw fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        throw fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        throw fail(file.errorString());
}

QPageLayout TQuickRep::pageLayout() const
{
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

void TQuickRep::printTo(const std::shared_ptr<ReportPrinter> &printer,
                        const PrintSnapshot &snapshot)
{
    // The whole page in memory, never in a file: a temporary file would hold the patient's
    // name for anyone to read, and be left behind if the program were killed; a full disk
    // would cut it short without a word.
    const QByteArray pdf = pdfDocument(snapshot);
    if (pdf.isEmpty())
        throw PrinterError(QStringLiteral("Impossible de préparer la fiche pour « %1 »")
                               .arg(printer->name())
                               .toStdString());
    // The hand-off owns copies of what it sends: past the limit it is abandoned, and may end
    // after this sheet is gone.
    const QString title = m_reportTitle;
    const int copies = m_copies;
    try {
        if (!PrinterWait::run(
                [printer, pdf, title, copies](const std::atomic_bool &abandoned) {
                    printer->submit(title, pdf, copies, kPrinterHandOffLimit, abandoned);
                },
                kPrinterHandOffLimit))
            throw PrinterTimeout();
    } catch (const PrinterError &e) {
        offerPdf(notPrinted(e), snapshot);
    }
}
