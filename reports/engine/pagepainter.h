#pragma once

#include "reports/engine/pagemodel.h"

class QPainter;

namespace tervano::reports {

// Paints prepared pages on any device: the preview's image, a printer, a PDF file. The
// device's own resolution turns millimetres and points into its pixels.
class PagePainter
{
public:
    static void paint(QPainter& painter, const PreparedReport& report, int pageIndex);
};

} // namespace tervano::reports
