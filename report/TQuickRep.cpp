#include "report/TQuickRep.h"

#include "core/SheetFileName.h"
#include "kit/FileCreateError.h"
#include "kit/FontCheck.h"
#include "kit/MessageDlg.h"
#include "printer/PrintLimits.h"
#include "printer/PrinterError.h"
#include "printer/PrinterTimeout.h"
#include "printer/PrinterUnconfirmed.h"
#include "printer/PrinterWait.h"
#include "printer/ReportPrinter.h"
#include "report/TQRBand.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// What a PDF viewer shows for the page: the sheet's own name, without its ".pdf".
QString documentTitle(const PrintSnapshot &snapshot)
{
    const SheetValues &v = snapshot.values;
    QString name = sheetFileName(v.name, v.firstName, v.examDate);
    name.chop(4);
    return name;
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

TQuickRep::PrintOutcome TQuickRep::Print(const PrintSnapshot &snapshot)
{
    // A PDF would be as blank as the paper: no question offers one.
    if (const QString reason = FontCheck::missing(); !reason.isEmpty()) {
        finished(PrintOutcome::Refused);
        throw PrinterError(reason.toStdString());
    }
    std::shared_ptr<ReportPrinter> printer;
    try {
        printer = openDefaultPrinter();
    } catch (const PrinterError &e) {
        return offerPdf(notPrinted(e), snapshot);
    }
    if (printer)
        return printTo(printer, snapshot);
    return offerPdf(QStringLiteral("Aucune imprimante par défaut n'est disponible : la fiche n'a "
                                   "pas été imprimée."),
                    snapshot);
}

TQuickRep::PrintOutcome TQuickRep::finished(PrintOutcome outcome, const QString &pdfPath)
{
    Q_EMIT printFinished(outcome, pdfPath);
    return outcome;
}

TQuickRep::PrintOutcome TQuickRep::offerPdf(const QString &unprinted, const PrintSnapshot &snapshot,
                                            PrintOutcome unsaved)
{
    if (!messageDlgConfirmation(unprinted +
                                QStringLiteral(" Enregistrer la fiche au format PDF ?")))
        return finished(unsaved);
    const SheetValues &v = snapshot.values;
    const QString path = m_choosePdfPath(
        QDir(documentsFolder()).filePath(sheetFileName(v.name, v.firstName, v.examDate)));
    if (path.isEmpty())
        return finished(unsaved);
    try {
        saveAsPdf(path, snapshot);
    } catch (...) {
        finished(unsaved);
        throw;
    }
    return finished(PrintOutcome::SavedAsPdf, path);
}

QByteArray TQuickRep::pdfDocument(const PrintSnapshot &snapshot) const
{
    // Without its face the page would carry no text: nothing blank is sent or saved.
    if (!FontCheck::missing().isEmpty())
        return QByteArray();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The job keeps the report's title as its name; the document is the patient's sheet.
    writer.setTitle(documentTitle(snapshot));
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
    // Until it is renamed over `path` the page is in a temporary file beside it, under a short
    // name, so that any name the dialog takes can be written and replaced (QSaveFile would add
    // seven bytes to a name that may already have 255); it goes when it is not renamed.
    // Written straight to its descriptor, so that each write's result is the disk's.
    QTemporaryFile file(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".mensolin-XXXXXX")));
    if (!file.open())
        throw fail(file.errorString());
    const auto systemReason = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // A disk that takes only part of a write says so at the write that follows.
    for (qsizetype at = 0; at < pdf.size();) {
        const ssize_t written =
            ::write(file.handle(), pdf.constData() + at, size_t(pdf.size() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw fail(written == 0 ? QStringLiteral("disque plein") : systemReason());
        at += written;
    }
    // The rights a new file gets (QTemporaryFile makes it the owner's alone), or the replaced
    // one's.
    struct stat replaced {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(path).constData(), &replaced) == 0) {
        mode = replaced.st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    if (::fchmod(file.handle(), mode) != 0 || ::fsync(file.handle()) != 0)
        throw fail(systemReason());
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0)
        throw fail(systemReason());
    file.setAutoRemove(false);
}

void TQuickRep::prepare(const PrintSnapshot &snapshot)
{
    preloadPrintingModule();
    m_preparedFor = snapshot;
    m_prepared = pdfDocument(snapshot);
}

QByteArray TQuickRep::takeDocument(const PrintSnapshot &snapshot)
{
    QByteArray pdf = std::exchange(m_prepared, QByteArray());
    return !pdf.isEmpty() && m_preparedFor == snapshot ? pdf : pdfDocument(snapshot);
}

QPageLayout TQuickRep::pageLayout() const
{
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

TQuickRep::PrintOutcome TQuickRep::printTo(const std::shared_ptr<ReportPrinter> &printer,
                                           const PrintSnapshot &snapshot)
{
    // The whole page in memory, never in a file: a temporary file would hold the patient's
    // name for anyone to read, and be left behind if the program were killed; a full disk
    // would cut it short without a word.
    const QByteArray pdf = takeDocument(snapshot);
    if (pdf.isEmpty()) {
        finished(PrintOutcome::NotPrinted);
        throw PrinterError(QStringLiteral("Impossible de préparer la fiche pour « %1 »")
                               .arg(printer->name())
                               .toStdString());
    }
    // The hand-off owns copies of what it sends: past the limit it is abandoned, and may end
    // after this sheet is gone.
    const QString title = m_reportTitle;
    const int copies = m_copies;
    const std::chrono::milliseconds limit = printLimits().handOff;
    try {
        if (!PrinterWait::run(
                [printer, pdf, title, copies, limit](const std::atomic_bool &abandoned) {
                    printer->submit(title, pdf, copies, limit, abandoned);
                },
                limit))
            throw PrinterTimeout();
    } catch (const PrinterUnconfirmed &e) {
        // It cannot say whether the sheet printed: that alone.
        return offerPdf(QString::fromUtf8(e.what()), snapshot, PrintOutcome::Unconfirmed);
    } catch (const PrinterError &e) {
        return offerPdf(notPrinted(e), snapshot);
    }
    return finished(PrintOutcome::Printed);
}
