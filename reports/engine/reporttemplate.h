#pragma once

#include "core/texto.h"
#include "reports/engine/expression.h"
#include "reports/engine/texttemplate.h"

#include <optional>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace tervano::reports {

struct FontStyle
{
    QString family = u"Arial"_s;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

enum FrameSide
{
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

// One object of a band, placed in millimetres from the band's top left corner.
struct ObjectDef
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
    QString name;
    QRectF rect;       // mm; a line runs from the top left to the bottom right
    TextTemplate text; // text objects
    QString format;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    FontStyle font;
    QColor color = Qt::black;
    bool wrap = false;
    bool stretch = false;                // grows to hold all its text; objects below move down
    bool fit = false;                    // one line that shrinks to its box, then is cut with "…"
    int frame = 0;                       // FrameSide bits
    double frameWidth = 0.2;             // mm
    QColor fill;                         // invalid: transparent
    std::shared_ptr<Expression> visible; // null: always
    bool hidden = false;                 // "oculto": left out unless code shows it, whatever `visible` says
    std::shared_ptr<Expression> source;  // picture bytes or bar code digits
    bool keepAspect = true;
    bool barcodeText = true;
    enum class Simbologia
    {
        Ean13,
        QrCode,
        Code128
    };
    Simbologia simbologia = Simbologia::Ean13;

    // Set by code before a run: a picture (the location's logo) and the font's slot in the
    // prepared report.
    std::shared_ptr<const QImage> picture;
    int fontSlot = -1;
};

enum class BandKind
{
    Title,
    PageHeader,
    ColumnHeader,
    Data,
    GroupHeader,
    GroupFooter,
    ColumnFooter,
    Summary,
    PageFooter
};

struct BandDef
{
    BandKind kind = BandKind::Data;
    QString name;
    double height = 0; // mm, fixed unless `stretch`
    bool stretch = false;
    bool visible = true;
    bool repeatOnEveryPage = false; // column headers: again at the top of each new page
    bool newPage = false;           // body bands: start on a page of their own
    QColor alternateFill;           // data bands: odd lines of each group painted with it
    // Data bands: rows side by side, `columns` across, each `columnWidth` mm wide, before
    // the next line of them (labels, cards on a sheet).
    int columns = 1;
    double columnWidth = 0;
    std::vector<ObjectDef> objects;
};

struct GroupDef
{
    std::shared_ptr<Expression> condition; // a new group starts where its value changes
    std::optional<BandDef> header;
    std::optional<BandDef> footer;
};

struct DataBandDef
{
    BandDef band;
    QString dataset;
    std::optional<BandDef> header;
    std::optional<BandDef> footer;
    std::vector<GroupDef> groups; // outermost first
};

struct PageSetup
{
    enum class Paper
    {
        A4,
        Custom
    };
    Paper paper = Paper::A4;
    bool landscape = false;
    QSizeF size{210, 297}; // mm, as the page is read (landscape: 297 x 210)
    double left = 10, top = 10, right = 10, bottom = 10;

    double printableWidth() const { return size.width() - left - right; }
};

// A report layout as read from its file. Each report run loads its own copy, because the
// expressions keep the slots they were bound to.
struct ReportTemplate
{
    QString name;
    QString title;
    PageSetup page;
    FontStyle font;
    std::optional<BandDef> reportTitle;
    std::optional<BandDef> pageHeader;
    std::vector<DataBandDef> dataBands;
    std::optional<BandDef> summary;
    std::optional<BandDef> pageFooter;

    // Throws ReportError with the file and the offending entry. Shared blocks a template
    // refers to ({"bloco": "_cabecalho#sede", ...} among a band's objects) are read from the
    // template's own folder; for text, from `blocksFolder` or else the reports folder.
    static ReportTemplate fromFile(const QString& path);
    static ReportTemplate fromJson(const QByteArray& json, const QString& name);
    static ReportTemplate fromJson(const QByteArray& json, const QString& name, const QString& blocksFolder);

    // Every band, data bands' headers, footers and groups included.
    std::vector<BandDef*> allBands();
};

} // namespace tervano::reports
