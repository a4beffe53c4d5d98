#include "TQuickRep.h"

#include "EFCreateError.h"
#include "EPrinterError.h"
#include "MessageDlg.h"
#include "SheetFileName.h"
#include "TQRBand.h"
#include "TReportPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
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
    if (const std::unique_ptr<TReportPrinter> printer = OpenDefaultPrinter()) {
        PrintTo(*printer, snapshot);
        return;
    }
    if (!MessageDlgConfirmation(QStringLiteral(
            "Aucune imprimante par défaut n'est disponible : la fiche n'a pas été imprimée. "
            "Enregistrer la fiche au format PDF ?")))
        return;
    const SheetValues &v = snapshot.values;
    const QString path =
        m_choosePdfPath(QDir(documentsFolder()).filePath(SheetFileName(v.nom, v.prenom, v.examen)));
    if (!path.isEmpty())
        SaveAsPdf(path, snapshot);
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
    {
        QPdfWriter writer(&file);
        writer.setTitle(m_reportTitle);
        writer.setCreator(QStringLiteral("MENSOLIN"));
        writer.setPageLayout(pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw fail();
        render(painter, snapshot);
        painter.end();
    }
    // Until the commit the page is in a temporary file beside `path`, which a failure removes.
    if (!file.commit())
        throw fail();
}

QPageLayout TQuickRep::pageLayout() const
{
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

void TQuickRep::PrintTo(TReportPrinter &printer, const PrintSnapshot &snapshot)
{
    const QString name = printer.name();
    const auto fail = [&name](const QString &what) {
        return EPrinterError(what.arg(name).toStdString());
    };
    if (!printer.setUp(pageLayout(), m_copies, m_reportTitle))
        throw fail(QStringLiteral("L'imprimante « %1 » refuse le format de papier demandé"));

    QPainter painter;
    if (!painter.begin(&printer.device()))
        throw fail(QStringLiteral("Impossible de commencer l'impression sur « %1 »"));
    render(painter, snapshot);
    const bool ended = painter.end();
    QString refusal;
    if (printer.refused(refusal) || !ended)
        throw fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression") +
                   (refusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(refusal)));
}
