#include "reports/ui/reportoutput.h"

#include "reports/engine/pagepainter.h"
#include "reports/engine/reporterror.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tervano::reports {

namespace {
constexpr int kPdfResolution = 600;
}

QPageLayout ReportOutput::pageLayout(const PageSetup& page)
{
    // The page is drawn from its corner; the template's own margins place the bands.
    const QMarginsF none(0, 0, 0, 0);
    if (page.paper == PageSetup::Paper::A4)
        return QPageLayout(QPageSize(QPageSize::A4), page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           none, QPageLayout::Millimeter);
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, none, QPageLayout::Millimeter);
}

void ReportOutput::writePdf(const PreparedReport& report, const QString& path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(pageLayout(report.page));
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Tervano"));
    QPainter painter(&writer);
    for (int i = 0; i < static_cast<int>(report.pages.size()); ++i) {
        if (i > 0)
            writer.newPage();
        PagePainter::paint(painter, report, i);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

void ReportOutput::print(const PreparedReport& report, QPrinter& printer, int from, int to)
{
    const int count = static_cast<int>(report.pages.size());
    const int first = from > 0 ? std::min(from, count) : 1;
    const int last = to > 0 ? std::min(to, count) : count;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.page));
    printer.setDocName(report.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão em %1").arg(printer.printerName()));
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        PagePainter::paint(painter, report, page - 1);
    }
    painter.end();
}

void ReportOutput::printTo(const PreparedReport& report, const QString& printerName)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("Nenhuma impressora disponível para imprimir %1").arg(report.title));
    QPrinter printer(info, QPrinter::HighResolution);
    print(report, printer);
}

QImage ReportOutput::renderPage(const PreparedReport& report, int pageIndex, double dpi)
{
    const QSizeF mm = report.page.size;
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 25.4 * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PagePainter::paint(painter, report, pageIndex);
    return image;
}

} // namespace tervano::reports
