/*
 * Turns a PreparedReport into output with no window involved. writePdf sets up a QPdfWriter with
 * the layout from pageLayout and lets PagePainter paint each page in turn, starting a new PDF page
 * before every page but the first. renderPage paints one page onto a white QImage whose pixel size
 * comes from the page size in millimetres and the requested dpi.
 */
#include "reports/engine/pageoutput.h"

#include "reports/engine/pagepainter.h"
#include "reports/engine/reporterror.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {
constexpr int kPdfResolution = 600;
}

QPageLayout PageOutput::pageLayout(const PageSetup& page)
{
    // The page is drawn from its corner; the template's own margins place the bands.
    const QMarginsF none(0, 0, 0, 0);
    // A4 uses the standard size and may be turned to landscape; any other paper takes page.size
    // exactly as given and is always portrait.
    if (page.paper == PageSetup::Paper::A4)
        return QPageLayout(QPageSize(QPageSize::A4),
                           page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, none,
                           QPageLayout::Millimeter);
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, none, QPageLayout::Millimeter);
}

void PageOutput::writePdf(const PreparedReport& report, const QString& path)
{
    {
        // Opening the file first turns an unwritable path into a ReportError with the system's
        // reason, before QPdfWriter starts writing.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(pageLayout(report.page));
    writer.setTitle(report.title);
    writer.setCreator(u"Tervano"_s);
    QPainter painter(&writer);
    for (int i = 0; i < static_cast<int>(report.pages.size()); ++i) {
        if (i > 0)
            writer.newPage();
        PagePainter::paint(painter, report, i);
    }
    // A failure while painting only comes to light here, when end() returns false.
    if (!painter.end())
        throw ReportError(u"Não foi possível gravar o arquivo %1"_s.arg(path));
}

QImage PageOutput::renderPage(const PreparedReport& report, int pageIndex, double dpi)
{
    const QSizeF mm = report.page.size;
    // Example: 210 mm at 96 dpi gives 210 / 25.4 * 96 ≈ 793.7, which rounds to 794 pixels.
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // The dots per metre make the image's logical dpi match `dpi`, so PagePainter maps millimetres
    // to these pixels: 96 dpi becomes 3780 dots per metre.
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
