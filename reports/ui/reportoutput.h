#pragma once

#include "reports/engine/pagemodel.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPrinter;

namespace tervano::reports {

// Where prepared pages go: a PDF file, a printer, an image of one page (the file and the
// image are the engine's PageOutput, kept here for the screens that print).
class ReportOutput
{
public:
    static QPageLayout pageLayout(const PageSetup& page);

    // Throws ReportError when the file cannot be written.
    static void writePdf(const PreparedReport& report, const QString& path);

    // Pages `from` to `to` (1-based, 0 = all) on a printer already chosen and set up.
    static void print(const PreparedReport& report, QPrinter& printer, int from = 0, int to = 0);

    // Straight to the printer the settings name, without any dialog (the receipts). A name
    // the system does not know falls back to its default printer; with no printer at all
    // it throws ReportError.
    static void printTo(const PreparedReport& report, const QString& printerName);

    // One page as a picture at `dpi`, white paper included (the preview, checks).
    static QImage renderPage(const PreparedReport& report, int pageIndex, double dpi);
};

} // namespace tervano::reports
