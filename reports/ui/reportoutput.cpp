/*
 * Sends prepared pages to a printer. The PDF, page-layout and image calls are forwarded unchanged
 * to the engine's PageOutput. print clamps the requested range and draws each page through
 * PagePainter; printTo picks the printer and then uses print.
 */
#include "reports/ui/reportoutput.h"

#include "reports/engine/pageoutput.h"
#include "reports/engine/pagepainter.h"
#include "reports/engine/reporterror.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

QPageLayout ReportOutput::pageLayout(const PageSetup& page)
{
    return PageOutput::pageLayout(page);
}

void ReportOutput::writePdf(const PreparedReport& report, const QString& path)
{
    PageOutput::writePdf(report, path);
}

void ReportOutput::print(const PreparedReport& report, QPrinter& printer, int from, int to)
{
    const int count = static_cast<int>(report.pages.size());
    // With 10 pages: from=0,to=0 prints 1..10; from=4,to=25 prints 4..10; from=12 prints only page
    // 10.
    const int first = from > 0 ? std::min(from, count) : 1;
    const int last = to > 0 ? std::min(to, count) : count;
    // Full-page mode puts the painter's origin at the paper corner, not the printable area, so
    // pages land where their layout places them.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.page));
    printer.setDocName(report.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(u"Não foi possível iniciar a impressão em %1"_s.arg(printer.printerName()));
    for (int page = first; page <= last; ++page) {
        // A new page only between pages, since the printer already starts on one; otherwise a
        // blank sheet would lead.
        if (page > first)
            printer.newPage();
        PagePainter::paint(painter, report, page - 1);
    }
    painter.end();
}

void ReportOutput::printTo(const PreparedReport& report, const QString& printerName)
{
    // An unknown name gives a null info, which is how the fallback to the default printer is
    // detected.
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(u"Nenhuma impressora disponível para imprimir %1"_s.arg(report.title));
    QPrinter printer(info, QPrinter::HighResolution);
    print(report, printer);
}

QImage ReportOutput::renderPage(const PreparedReport& report, int pageIndex, double dpi)
{
    return PageOutput::renderPage(report, pageIndex, dpi);
}

} // namespace tervano::reports
