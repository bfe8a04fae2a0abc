/*
 * Measures text in millimetres for the layout: each function builds a QFont from a FontStyle,
 * reads QFontMetricsF against one shared image set to 600 dots per inch, and converts millimetres
 * to pixels at that resolution and back.
 */
#include "reports/engine/textmetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace tervano::reports {

namespace {
constexpr double kMeasureDpi = 600.0;
constexpr double kMmPerInch = 25.4;

const QImage& measureDevice()
{
    // Built once on first call and then shared; a single pixel is enough because only the image's
    // resolution is read.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 600 dpi / 25.4 mm per inch × 1000 = 23622.05, rounded to 23622 dots per metre on both
        // axes.
        const int dotsPerMeter = qRound(kMeasureDpi / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}
} // namespace

QFont toQFont(const FontStyle& style)
{
    QFont font(style.family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Same glyph advances on every device; the layout is computed once for all of them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double wrappedTextHeight(const QString& text, const FontStyle& style, double widthMm)
{
    const QFontMetricsF metrics(toQFont(style), &measureDevice());
    const double widthPx = widthMm * kMeasureDpi / kMmPerInch;
    // The 1e6 px height never clips, so only the width decides where the lines break.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthPx, 1e6), Qt::TextWordWrap, text);
    return bounds.height() * kMmPerInch / kMeasureDpi;
}

double textWidth(const QString& text, const FontStyle& style)
{
    const QFontMetricsF metrics(toQFont(style), &measureDevice());
    return metrics.horizontalAdvance(text) * kMmPerInch / kMeasureDpi;
}

QString elidedText(const QString& text, const FontStyle& style, double widthMm)
{
    const QFontMetricsF metrics(toQFont(style), &measureDevice());
    return metrics.elidedText(text, Qt::ElideRight, widthMm * kMeasureDpi / kMmPerInch);
}

} // namespace tervano::reports
