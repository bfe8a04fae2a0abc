/*
 * Paints the items of one prepared page onto any QPainter. The local Painter converts millimetres
 * to device pixels from the device's logical dpi and builds a QFont and a QFontMetricsF once for
 * each of the report's fonts. It then draws each item according to its kind: fill and frame lines,
 * text placed by hand or laid out by Qt, lines, pictures, and barcodes scaled from their own units
 * into the item's rectangle. PagePainter::paint builds a new Painter on every call, so the fonts
 * are built again for each page.
 */
#include "reports/engine/pagepainter.h"

#include "reports/engine/textmetrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace tervano::reports {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTextPadding = kTextPaddingMm;

class Painter
{
public:
    // m_sx and m_sy are pixels per millimetre; at 600 dpi this is 600 / 25.4 ≈ 23.6.
    Painter(QPainter& painter, const PreparedReport& report)
        : m_painter(painter), m_sx(painter.device()->logicalDpiX() / kMmPerInch),
          m_sy(painter.device()->logicalDpiY() / kMmPerInch)
    {
        for (const FontStyle& style : report.fonts) {
            // m_fonts and m_metrics follow the order of report.fonts, which is what PageItem::font
            // indexes.
            m_fonts.push_back(toQFont(style));
            m_metrics.emplace_back(m_fonts.back(), painter.device());
        }
    }

    QRectF px(const QRectF& mm) const
    {
        return QRectF(mm.x() * m_sx, mm.y() * m_sy, mm.width() * m_sx, mm.height() * m_sy);
    }

    QPen pen(const QColor& color, double widthMm) const
    {
        // A pen is never thinner than one pixel, so hairlines stay visible on low-resolution
        // images. Its width is scaled by m_sx alone, and flat caps keep frame lines from running
        // past the corners.
        QPen p(color, std::max(widthMm * m_sx, 1.0));
        p.setCapStyle(Qt::FlatCap);
        return p;
    }

    void paint(const PageItem& item)
    {
        switch (item.kind) {
        case PageItem::Kind::Text:
            fillAndFrame(item);
            text(item);
            break;
        case PageItem::Kind::Box:
            fillAndFrame(item);
            break;
        case PageItem::Kind::Line:
            m_painter.setPen(pen(item.color, item.frameWidth));
            // A line runs from the rect's top left to its bottom right, so a horizontal line has
            // zero height and a vertical one has zero width.
            m_painter.drawLine(px(item.rect).topLeft(), px(item.rect).bottomRight());
            break;
        case PageItem::Kind::Picture:
            // render only emits Picture items that carry an image.
            m_painter.drawImage(px(item.rect), *item.image);
            break;
        case PageItem::Kind::Barcode:
            barcode(item);
            break;
        }
    }

private:
    void fillAndFrame(const PageItem& item)
    {
        const QRectF r = px(item.rect);
        if (item.fill.isValid())
            m_painter.fillRect(r, item.fill);
        if (!item.frame)
            return;
        m_painter.setPen(pen(Qt::black, item.frameWidth));
        // frame is a bit mask, and each side that is set draws one line.
        if (item.frame & FrameTop)
            m_painter.drawLine(r.topLeft(), r.topRight());
        if (item.frame & FrameBottom)
            m_painter.drawLine(r.bottomLeft(), r.bottomRight());
        if (item.frame & FrameLeft)
            m_painter.drawLine(r.topLeft(), r.bottomLeft());
        if (item.frame & FrameRight)
            m_painter.drawLine(r.topRight(), r.bottomRight());
    }

    void text(const PageItem& item)
    {
        if (item.text.isEmpty())
            return;
        const QRectF r = px(item.rect.adjusted(kTextPadding, 0, -kTextPadding, 0));
        // setFont is skipped while consecutive items share a font; barcode() resets m_currentFont
        // to -1 because it changes the painter's font.
        if (m_currentFont != item.font) {
            m_painter.setFont(m_fonts[item.font]);
            m_currentFont = item.font;
        }
        m_painter.setPen(item.color);
        // Wrapped or justified text needs Qt's box layout, and TextDontClip lets it run past the
        // rect instead of being cut off.
        if (item.wrap || item.alignment & Qt::AlignJustify) {
            m_painter.drawText(r, int(item.alignment) | Qt::TextDontClip | Qt::TextWordWrap, item.text);
            return;
        }
        // One line placed by hand: drawText with a box and flags lays out every text
        // again and clips it, which doubles the time of a long PDF.
        const QFontMetricsF& metrics = m_metrics[item.font];
        double x = r.left();
        if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double width = metrics.horizontalAdvance(item.text);
            // Example: text 30 pixels wide, centred in a box from 100 to 200, starts at x = 150 -
            // 15 = 135.
            x = item.alignment & Qt::AlignRight ? r.right() - width : r.center().x() - width / 2;
        }
        double baseline;
        // The baseline sits one ascent below the top, one descent above the bottom, or, when
        // centred, half of ascent minus descent below the middle.
        if (item.alignment & Qt::AlignTop)
            baseline = r.top() + metrics.ascent();
        else if (item.alignment & Qt::AlignBottom)
            baseline = r.bottom() - metrics.descent();
        else
            baseline = r.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        m_painter.drawText(QPointF(x, baseline), item.text);
    }

    void barcode(const PageItem& item)
    {
        const SimboloBarras& code = *item.barcode;
        const QRectF r = px(item.rect);
        // sx and sy scale the symbol's own units (code.width by code.height) to the box's pixels,
        // so the bars stretch to fill the box.
        const double sx = r.width() / code.width;
        const double sy = r.height() / code.height;
        for (const QRectF& bar : code.bars)
            m_painter.fillRect(
                QRectF(r.x() + bar.x() * sx, r.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy),
                Qt::black);
        if (!item.barcodeText)
            return;
        QFont font = m_fonts[item.font];
        m_currentFont = -1;
        m_painter.setPen(Qt::black);
        for (const SimboloBarras::Label& label : code.labels) {
            // Digits as tall as zint draws them, narrowed if the box is squeezed sideways.
            font.setPixelSize(std::max(1, int(label.size * std::min(sx, sy) * 1.0)));
            QFontMetricsF metrics(font, m_painter.device());
            // A label without a width has no limit. Otherwise the font shrinks one pixel at a time
            // until the text fits or reaches one pixel.
            const double room = label.width > 0 ? label.width * sx : 1e9;
            while (metrics.horizontalAdvance(label.text) > room && font.pixelSize() > 1) {
                font.setPixelSize(font.pixelSize() - 1);
                metrics = QFontMetricsF(font, m_painter.device());
            }
            m_painter.setFont(font);
            const double width = metrics.horizontalAdvance(label.text);
            double x = r.x() + label.position.x() * sx;
            // Alignment 0 centres the label on position.x, 2 puts its right edge there, and any
            // other value starts the label there.
            if (label.alignment == 0)
                x -= width / 2;
            else if (label.alignment == 2)
                x -= width;
            m_painter.drawText(QPointF(x, r.y() + label.position.y() * sy), label.text);
        }
    }

    QPainter& m_painter;
    double m_sx;
    double m_sy;
    std::vector<QFont> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
    int m_currentFont = -1;
};

} // namespace

void PagePainter::paint(QPainter& painter, const PreparedReport& report, int pageIndex)
{
    Painter p(painter, report);
    for (const PageItem& item : report.pages[pageIndex].items)
        p.paint(item);
}

} // namespace tervano::reports
