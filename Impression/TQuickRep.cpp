#include "TQuickRep.h"

#include "EFCreateError.h"
#include "EPrinterError.h"
#include "EPrinterTimeout.h"
#include "MessageDlg.h"
#include "SheetFileName.h"
#include "TPrinterWait.h"
#include "TQRBand.h"
#include "TReportPrinter.h"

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

// The question's first sentences when the printing system did not answer: its reason, then
// what came of it.
QString notPrinted(const EPrinterTimeout &e)
{
    return QString::fromUtf8(e.what()) + QStringLiteral(" La fiche n'a pas été imprimée.");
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
    std::shared_ptr<TReportPrinter> printer;
    try {
        printer = OpenDefaultPrinter();
    } catch (const EPrinterTimeout &e) {
        OfferPdf(notPrinted(e), snapshot);
        return;
    }
    if (printer)
        PrintTo(printer, snapshot);
    else
        OfferPdf(QStringLiteral("Aucune imprimante par défaut n'est disponible : la fiche n'a pas "
                                "été imprimée."),
                 snapshot);
}

void TQuickRep::OfferPdf(const QString &unprinted, const PrintSnapshot &snapshot)
{
    if (!MessageDlgConfirmation(unprinted +
                                QStringLiteral(" Enregistrer la fiche au format PDF ?")))
        return;
    const SheetValues &v = snapshot.values;
    const QString path =
        m_choosePdfPath(QDir(documentsFolder()).filePath(SheetFileName(v.nom, v.prenom, v.examen)));
    if (!path.isEmpty())
        SaveAsPdf(path, snapshot);
}

bool TQuickRep::writePdf(QIODevice &out, const PrintSnapshot &snapshot) const
{
    QPdfWriter writer(&out);
    writer.setTitle(m_reportTitle);
    writer.setCreator(QStringLiteral("MENSOLIN"));
    writer.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    render(painter, snapshot);
    return painter.end();
}

void TQuickRep::SaveAsPdf(const QString &path, const PrintSnapshot &snapshot) const
{
    QSaveFile file(path);
    const auto fail = [&path, &file] {
        return EFCreateError(QStringLiteral("Impossible d'enregistrer la fiche dans « %1 » (%2)")
                                 .arg(QDir::toNativeSeparators(path), file.errorString())
                                 .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        throw fail();
    if (!writePdf(file, snapshot))
        throw fail();
    // Until the commit the page is in a temporary file beside `path`, which a failure removes.
    if (!file.commit())
        throw fail();
}

QPageLayout TQuickRep::pageLayout() const
{
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

void TQuickRep::PrintTo(const std::shared_ptr<TReportPrinter> &printer,
                        const PrintSnapshot &snapshot)
{
    // The whole page in memory, never in a file: a temporary file would hold the patient's
    // name for anyone to read, and be left behind if the program were killed; a full disk
    // would cut it short without a word.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        if (!writePdf(buffer, snapshot))
            throw EPrinterError(QStringLiteral("Impossible de préparer la fiche pour « %1 »")
                                    .arg(printer->name())
                                    .toStdString());
    }
    // The hand-off owns copies of what it sends: past the limit it is abandoned, and may end
    // after this sheet is gone.
    const QString title = m_reportTitle;
    const int copies = m_copies;
    bool handedOver = false;
    try {
        handedOver = TPrinterWait::run(
            [printer, pdf, title, copies](const std::atomic_bool &abandoned) {
                printer->submit(title, pdf, copies, kPrinterHandOffLimit, abandoned);
            },
            kPrinterHandOffLimit);
    } catch (const EPrinterTimeout &) {
    }
    if (!handedOver)
        OfferPdf(notPrinted(EPrinterTimeout()), snapshot);
}
