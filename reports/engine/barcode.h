#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace tervano::reports {

// An EAN-13 symbol as zint draws it, in zint's own units (one unit = one module), to be
// scaled into the box a template gives it.
struct Ean13
{
    struct Label
    {
        QPointF position;   // baseline point; see `alignment`
        double size = 0;    // font size in units
        double width = 0;   // width the text should take, in units (0: any)
        int alignment = 0;  // 0 centre, 1 left, 2 right, as zint gives it
        QString text;
    };

    QString digits;         // all 13, check digit included
    double width = 0;
    double height = 0;
    std::vector<QRectF> bars;
    std::vector<Label> labels;

    // 12 digits get their check digit; 13 digits must carry the right one. Anything else
    // throws ReportError with zint's reason.
    static Ean13 encode(const QString& digits, bool withText = true);
};

} // namespace tervano::reports
