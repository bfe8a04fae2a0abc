#pragma once

#include "reports/engine/pagemodel.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

namespace tervano::reports {

// Prepared pages as a PDF file or a picture, with no widget or printer involved, so a tool
// without a window renders a report as the preview does.
class PageOutput
{
public:
    static QPageLayout pageLayout(const PageSetup& page);

    // Throws ReportError when the file cannot be written.
    static void writePdf(const PreparedReport& report, const QString& path);

    // One page as a picture at `dpi`, white paper included.
    static QImage renderPage(const PreparedReport& report, int pageIndex, double dpi);
};

} // namespace tervano::reports
