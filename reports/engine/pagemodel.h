#pragma once

#include "reports/engine/barcode.h"
#include "reports/engine/reporttemplate.h"

#include <memory>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace tervano::reports {

class Dataset;

// One thing printed on a page, in millimetres from the page's top left corner.
struct PageItem
{
    enum class Kind
    {
        Text,
        Line,
        Box,
        Picture,
        Barcode
    };
    Kind kind = Kind::Text;
    QString name; // the template object's name, for tests and look-ups
    QRectF rect;
    QString text;
    int font = 0; // index into PreparedReport::fonts
    Qt::Alignment alignment;
    bool wrap = false;
    QColor color = Qt::black;
    QColor fill;
    int frame = 0;
    double frameWidth = 0.2;
    std::shared_ptr<const QImage> image;
    std::shared_ptr<const SimboloBarras> barcode;
    bool barcodeText = true;
};

struct Page
{
    std::vector<PageItem> items;

    // The texts of the page from top to bottom, left to right, for tests and checks.
    QStringList texts() const;
    const PageItem* find(const QString& text) const;
    const PageItem* findNamed(const QString& name) const;
};

// A report laid out into pages, ready to paint on the preview, a printer or a PDF file.
struct PreparedReport
{
    QString title;
    PageSetup page;
    std::vector<FontStyle> fonts;
    std::vector<Page> pages;
    // The rows of the first data band, as the report read them, for exporting them as a
    // table; null for a report without data bands.
    std::shared_ptr<const Dataset> dados;
};

} // namespace tervano::reports
