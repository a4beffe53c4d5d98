#pragma once
// The printing module, loaded at the first print (see TReportPrinter.h): a TReportPrinter on a
// QPrinter, and the module's entry point that opens the system's default printer.
//
// TPrinterAdapter: one job on a QPrinter that it owns (the default printer) or that the caller
// keeps (a PDF file in tests).

#include "TReportPrinter.h"

#include <memory>

class QPrinter;

class TPrinterAdapter : public TReportPrinter {
public:
    explicit TPrinterAdapter(QPrinter &printer);
    explicit TPrinterAdapter(std::unique_ptr<QPrinter> printer);
    ~TPrinterAdapter() override;

    QString name() const override;
    bool setUp(const QPageLayout &layout, int copies, const QString &documentName) override;
    QPagedPaintDevice &device() override;
    bool refused(QString &reason) const override;

private:
    std::unique_ptr<QPrinter> m_owned;
    QPrinter &m_printer;
};

// The default printer, or null when there is none; on a printer that cannot be used, null with
// the French message in `error`.
extern "C" Q_DECL_EXPORT TReportPrinter *MensolinOpenDefaultPrinter(QString &error);
