/*
 * Lays a Report out into a PreparedReport. build binds every expression to this builder and gives
 * each font a slot; layout then walks each data band row by row, placing headers, rows, group
 * headers and footers, and then the summary. place breaks the page when a band does not fit, and
 * the page header, report title and footer are added around each page. render evaluates a band's
 * objects against the current row and scope and turns them into PageItems in band coordinates,
 * growing stretching texts and moving what lies under them; place and placeRow then move those
 * items onto the page. Expressions call back into field, variable, builtin and aggregate, which
 * read m_currentRow, m_scope and the page counters.
 */
#include "reports/engine/reportbuilder.h"

#include "reports/engine/report.h"
#include "reports/engine/reporterror.h"
#include "reports/engine/textmetrics.h"
#include "reports/engine/valueformat.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

// Null is false, a number is true when it is not zero, a bool is its own value, and anything else
// is true when its text is not empty.
bool truthy(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (isNumber(v))
        return toNumber(v).value_or(0) != 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return !v.toString().isEmpty();
}

// Numbers by their value (amounts exactly, whatever their type), anything else as
// QVariant orders it.
int orderOf(const QVariant& a, const QVariant& b)
{
    if (isNumber(a) && isNumber(b))
        return compareNumbers(a, b);
    // Two values that QVariant cannot order count as equal, because an unordered QPartialOrdering
    // is neither below nor above zero.
    const QPartialOrdering c = QVariant::compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename F> void forEachExpressionOf(BandDef& band, F&& f)
{
    for (ObjectDef& object : band.objects) {
        if (object.kind == ObjectDef::Kind::Text)
            f(object.text);
        // The visible and source expressions are optional, and only the ones that are set are
        // passed on.
        for (auto* e : {&object.visible, &object.source})
            if (*e)
                f(**e);
    }
}

} // namespace

ReportBuilder::ReportBuilder(Report& report) : m_report(report)
{
    // m_datasets points into Report::m_datasets in the same order, so a slot from datasetSlot
    // indexes both; m_currentRow keeps one current row for each dataset.
    for (const auto& [name, data] : m_report.m_datasets)
        m_datasets.push_back(&data);
    m_currentRow.assign(m_datasets.size(), 0);
    // The date and time are read once, so every page of a run shows the same moment.
    m_today = QDate::currentDate();
    m_now = QTime::currentTime();
}

int ReportBuilder::datasetSlot(const QString& dataset) const
{
    const auto& sets = m_report.m_datasets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].first.compare(dataset, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int ReportBuilder::columnSlot(int dataset, const QString& column) const
{
    return m_datasets[dataset]->columnIndex(column);
}

int ReportBuilder::variableSlot(const QString& name) const
{
    const auto& vars = m_report.m_variables;
    for (std::size_t i = 0; i < vars.size(); ++i)
        if (vars[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool ReportBuilder::hasDataBand(const QString& name) const
{
    for (const DataBandDef& data : m_report.m_layout.dataBands)
        if (data.band.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant ReportBuilder::field(int dataset, int column) const
{
    const Dataset& data = *m_datasets[dataset];
    const int row = m_currentRow[dataset];
    // A row out of range, as in an empty dataset, reads as null.
    if (row < 0 || row >= data.rowCount())
        return {};
    const QVariant& value = data.value(row, column);
    // The dataset keeps what the driver gave (a double close to the decimal); the report
    // works with the exact cents it stands for.
    if (data.isMoney(column) && !value.isNull() && isNumber(value))
        return QVariant::fromValue(Money::fromVariant(value));
    return value;
}

QVariant ReportBuilder::variable(int slot) const
{
    return m_report.m_variables[slot].second;
}

QVariant ReportBuilder::builtin(Builtin which) const
{
    switch (which) {
    case Builtin::Date:
        return m_today;
    case Builtin::Time:
        return m_now.toString(u"hh:mm:ss"_s);
    case Builtin::Page:
        // While build paints the footers afterwards, m_pageOverride gives each footer its own
        // page. Otherwise the page is the last one created, counted from 1.
        return static_cast<qint64>(m_pageOverride ? m_pageOverride : m_result.pages.size());
    case Builtin::TotalPages:
        // Only build sets m_totalPages, after a first layout pass has counted the pages.
        return static_cast<qint64>(m_totalPages);
    case Builtin::Line:
        return static_cast<qint64>(m_line);
    case Builtin::LineThrough:
        return static_cast<qint64>(m_lineThrough);
    }
    return {};
}

QVariant ReportBuilder::aggregate(AggregateKind kind, const std::function<QVariant()>* argument,
                                  const QString& band)
{
    Scope scope = m_scope;
    // With no band named and no data band running, the first data band of the template is taken;
    // with a name, the last data band that matches is taken.
    if (!band.isEmpty() || !scope.band) {
        // A named band, or a band outside any data band (summary, page bands): all its rows.
        const DataBandDef* target = nullptr;
        for (const DataBandDef& data : m_report.m_layout.dataBands)
            if (band.isEmpty() ? !target : data.band.name.compare(band, Qt::CaseInsensitive) == 0)
                target = &data;
        if (!target)
            return {};
        const int slot = datasetSlot(target->dataset);
        scope = {target, 0, m_datasets[slot]->rowCount()};
    }
    // Count needs no evaluation: it is the number of rows in the scope, rows whose value is null
    // included.
    const int slot = datasetSlot(scope.band->dataset);
    if (kind == AggregateKind::Count)
        return static_cast<qint64>(scope.end - scope.begin);

    // The argument is evaluated while the current row moves through the scope. The row is then
    // restored, so the band being rendered goes on reading its own row.
    const int saved = m_currentRow[slot];
    // Whole numbers add up as whole numbers; amounts (with whole numbers among them, as
    // reais) in cents; anything else in floating point.
    bool integral = true;
    bool amounts = true;
    bool anyAmount = false;
    qint64 intSum = 0;
    Money cents;
    double sum = 0;
    QVariant best;
    int counted = 0;
    for (int row = scope.begin; row < scope.end; ++row) {
        m_currentRow[slot] = row;
        const QVariant value = (*argument)();
        if (value.isNull())
            continue;
        ++counted;
        if (kind == AggregateKind::Min || kind == AggregateKind::Max) {
            // The first non-null value becomes best; a later value replaces it only when strictly
            // smaller for Min or larger for Max, so a tie keeps the earliest value.
            const int order = best.isNull() ? 0 : orderOf(value, best);
            if (best.isNull() || (kind == AggregateKind::Min ? order < 0 : order > 0))
                best = value;
            continue;
        }
        const auto n = toNumber(value);
        if (!n)
            throw ReportError(u"Soma de valor não numérico \"%1\""_s.arg(value.toString()));
        // Example: a whole 10 and a 2.50 that moneyOf reads as an amount give intSum 10 and cents
        // 12.50 with integral false, so Sum returns the amount 12.50. A plain double among them
        // sets amounts to false, and Sum returns the double sum.
        if (const auto amount = moneyOf(value)) {
            anyAmount = true;
            integral = false;
            cents += *amount;
        } else if (isWholeNumber(value)) {
            intSum += value.toLongLong();
            cents += Money::fromCents(value.toLongLong() * 100);
        } else {
            integral = false;
            amounts = false;
        }
        sum += *n;
    }
    m_currentRow[slot] = saved;
    // With only whole numbers integral stays true and Sum returns a qint64; an empty scope also
    // returns the integer 0.
    const bool exact = amounts && anyAmount;
    switch (kind) {
    case AggregateKind::Sum:
        return integral ? QVariant(intSum) : exact ? QVariant::fromValue(cents) : QVariant(sum);
    case AggregateKind::Avg:
        // Avg over an empty scope, or over one holding only nulls, is null.
        if (counted == 0)
            return {};
        // The average of amounts is an amount, rounded to the cent as Money rounds.
        return exact ? QVariant::fromValue(cents.scaled(1, counted)) : QVariant(sum / counted);
    default:
        return best;
    }
}

int ReportBuilder::fontSlot(const FontStyle& style)
{
    auto& fonts = m_result.fonts;
    // Equal styles share a slot, so the prepared report's fonts hold each distinct style only
    // once.
    const auto it = std::find(fonts.begin(), fonts.end(), style);
    if (it != fonts.end())
        return static_cast<int>(it - fonts.begin());
    fonts.push_back(style);
    return static_cast<int>(fonts.size() - 1);
}

void ReportBuilder::bindAll()
{
    ReportTemplate& layout = m_report.m_layout;
    for (BandDef* band : layout.allBands()) {
        // Each object's font gets its slot here, before layout; fitOnOneLine can add more slots
        // later for reduced sizes.
        forEachExpressionOf(*band, [this](auto& e) { e.bind(*this); });
        for (ObjectDef& object : band->objects)
            object.fontSlot = fontSlot(object.font);
    }
    for (DataBandDef& data : layout.dataBands) {
        // An unknown dataset fails here, before any page is laid out.
        if (datasetSlot(data.dataset) < 0)
            throw ReportError(u"Dataset desconhecido: %1 (banda %2)"_s.arg(data.dataset, data.band.name));
        for (GroupDef& group : data.groups)
            group.condition->bind(*this);
    }
}

bool ReportBuilder::usesTotalPages(bool pageFooter)
{
    bool uses = false;
    // With pageFooter true only page footers are checked; with false, every other band is.
    for (BandDef* band : m_report.m_layout.allBands())
        if ((band->kind == BandKind::PageFooter) == pageFooter)
            forEachExpressionOf(*band, [&uses](auto& e) { uses = uses || e.uses(Builtin::TotalPages); });
    return uses;
}

PreparedReport ReportBuilder::build()
{
    m_result.title = m_report.m_layout.title;
    m_result.page = m_report.m_layout.page;
    bindAll();
    // The main data is the first data band's, a hidden band's only when every band is.
    const auto& bandas = m_report.m_layout.dataBands;
    auto principal =
        std::find_if(bandas.begin(), bandas.end(), [](const DataBandDef& d) { return d.band.visible; });
    if (principal == bandas.end())
        principal = bandas.begin();
    // With no data bands at all, dados stays null.
    if (principal != bandas.end())
        m_result.dados = std::make_shared<const Dataset>(*m_datasets[datasetSlot(principal->dataset)]);
    // "Página 1 de N" needs N. In a page footer it is enough to paint the footers last;
    // anywhere else the report is laid out once more now that N is known.
    m_deferFooters = usesTotalPages(true);
    // A body text that uses the total pages reads 0 in this first pass; the page count it produces
    // then feeds a second, full pass.
    layout();
    if (usesTotalPages(false)) {
        m_totalPages = static_cast<int>(m_result.pages.size());
        layout();
    }
    if (m_deferFooters) {
        m_totalPages = static_cast<int>(m_result.pages.size());
        m_deferFooters = false;
        // Each page's footer is rendered now, with m_pageOverride as its number and m_totalPages
        // as the final count.
        for (int page = 0; page < m_totalPages; ++page) {
            m_pageOverride = page + 1;
            placeFooter(m_result.pages[page]);
        }
        m_pageOverride = 0;
    }
    return std::move(m_result);
}

void ReportBuilder::layout()
{
    const ReportTemplate& layout = m_report.m_layout;
    // Each pass starts with no pages and no repeating header, so a second pass builds everything
    // again from scratch.
    m_result.pages.clear();
    m_repeatHeader = nullptr;
    m_scope = {};
    startPage();
    for (const DataBandDef& data : layout.dataBands)
        runDataBand(data, datasetSlot(data.dataset));
    // The summary is placed outside any data band, so its aggregates without a band name cover all
    // rows of the first data band.
    m_scope = {};
    if (layout.summary && layout.summary->visible)
        place(*layout.summary);
    finishPage();
}

double ReportBuilder::bodyLimit() const
{
    const ReportTemplate& layout = m_report.m_layout;
    // The body ends above the bottom margin and, when it is visible, above the page footer.
    // Example: 297 mm paper, a 10 mm bottom margin and a 15 mm footer end the body at 272 mm.
    double limit = layout.page.size.height() - layout.page.bottom;
    if (layout.pageFooter && layout.pageFooter->visible)
        limit -= layout.pageFooter->height;
    return limit;
}

void ReportBuilder::startPage()
{
    const ReportTemplate& layout = m_report.m_layout;
    m_result.pages.emplace_back();
    // m_y is the top of the next band, in millimetres from the page's top edge.
    m_y = layout.page.top;
    m_pageHasBody = false;
    // The report title prints on the first page only, followed by the page header and the
    // repeating data header. As Frame bands they never break the page and never count as body.
    if (m_result.pages.size() == 1 && layout.reportTitle && layout.reportTitle->visible)
        place(*layout.reportTitle, Role::Frame);
    if (layout.pageHeader && layout.pageHeader->visible)
        place(*layout.pageHeader, Role::Frame);
    if (m_repeatHeader)
        place(*m_repeatHeader, Role::Frame);
}

void ReportBuilder::finishPage()
{
    // While footers are deferred, pages stay without a footer until build paints them all.
    if (!m_deferFooters)
        placeFooter(m_result.pages.back());
}

void ReportBuilder::placeFooter(Page& page)
{
    const ReportTemplate& layout = m_report.m_layout;
    if (!layout.pageFooter || !layout.pageFooter->visible)
        return;
    const Scope saved = m_scope;
    // The footer is rendered with no scope, so its aggregates without a band name take the first
    // data band's rows, whatever band was running.
    m_scope = {};
    Placed footer = render(*layout.pageFooter);
    m_scope = saved;
    // The footer sits on the bottom margin, wherever the body ended.
    const double top = layout.page.size.height() - layout.page.bottom - layout.pageFooter->height;
    for (PageItem& item : footer.items) {
        item.rect.translate(layout.page.left, top);
        page.items.push_back(std::move(item));
    }
}

double ReportBuilder::place(const BandDef& band, Role role, double keepWithNext)
{
    // A band that asks for a page of its own does not leave an empty page behind it when
    // the page holds nothing else yet.
    if (role == Role::Body && band.newPage && m_pageHasBody) {
        finishPage();
        startPage();
    }
    Placed placed = render(band);
    // A band that does not fit goes to the next page, unless the page holds nothing else
    // yet (a band taller than a page would otherwise never be placed).
    if (role == Role::Body && m_pageHasBody && m_y + placed.height + keepWithNext > bodyLimit()) {
        finishPage();
        startPage();
        placed = render(band); // [Page] and the like belong to the new page
    }
    const double left = m_report.m_layout.page.left;
    auto& items = m_result.pages.back().items;
    for (PageItem& item : placed.items) {
        item.rect.translate(left, m_y);
        items.push_back(std::move(item));
    }
    m_y += placed.height;
    if (role == Role::Body)
        m_pageHasBody = true;
    return placed.height;
}

void ReportBuilder::placeRow(const BandDef& band)
{
    if (band.columns <= 1) {
        place(band);
        return;
    }
    // The first row of a line is placed as any band, breaking the page where the line does
    // not fit; the others go beside it, and the line is as tall as its tallest row.
    if (m_column == 0) {
        const double height = place(band);
        // m_lineTop is the top of this line, which is on the new page if place broke the page.
        m_lineTop = m_y - height;
    } else {
        Placed placed = render(band);
        // Example: with a column width of 60 and a left margin of 10, the row in column 2 starts
        // at 10 + 2 * 60 = 130.
        const double left = m_report.m_layout.page.left + m_column * band.columnWidth;
        auto& items = m_result.pages.back().items;
        for (PageItem& item : placed.items) {
            item.rect.translate(left, m_lineTop);
            items.push_back(std::move(item));
        }
        m_y = std::max(m_y, m_lineTop + placed.height);
    }
    // After the last column, the next row starts a new line.
    m_column = (m_column + 1) % band.columns;
}

void ReportBuilder::fitOnOneLine(const ObjectDef& object, PageItem& item)
{
    if (item.text.isEmpty())
        return;
    // Padding comes off both sides of the object's width, as PagePainter takes it off the text
    // box.
    const double room = object.rect.width() - 2 * kTextPaddingMm;
    FontStyle style = object.font;
    // Down to half its size in half points, then cut: a long name stays on its line.
    while (textWidth(item.text, style) > room && style.size - 0.5 >= object.font.size / 2)
        style.size -= 0.5;
    if (textWidth(item.text, style) > room)
        item.text = elidedText(item.text, style, room);
    item.font = fontSlot(style);
}

ReportBuilder::Placed ReportBuilder::render(const BandDef& band)
{
    Placed out;
    out.height = band.height;
    // The shade spans one column's width when the band has columns, and the printable width
    // otherwise.
    const double width = band.columns > 1 ? band.columnWidth : m_report.m_layout.page.printableWidth();

    // Every second row (odd m_line) gets a shaded box first, behind the objects; its height is set
    // once the band's height is known.
    if (band.alternateFill.isValid() && m_line % 2 == 1) {
        PageItem shade;
        shade.kind = PageItem::Kind::Box;
        shade.rect = QRectF(0, 0, width, band.height);
        shade.fill = band.alternateFill;
        out.items.push_back(std::move(shade));
    }

    // Stretching objects first, so the ones below them can move down by their growth.
    struct Growth
    {
        double designTop;
        double designBottom;
        double amount;
    };
    std::vector<Growth> growths;
    std::vector<QString> texts(band.objects.size());
    std::vector<char> shown(band.objects.size(), 1);
    for (std::size_t i = 0; i < band.objects.size(); ++i) {
        const ObjectDef& object = band.objects[i];
        // A hidden object, or one whose visible expression is false, produces no item and no
        // growth.
        if (object.hidden || (object.visible && !truthy(object.visible->evaluate(*this)))) {
            shown[i] = 0;
            continue;
        }
        if (object.kind != ObjectDef::Kind::Text)
            continue;
        texts[i] = object.text.render(*this, object.format);
        if (object.stretch && !texts[i].isEmpty()) {
            // Example: a 5 mm box whose text wraps to 8.4 mm needs 9 mm, so it grows by 4 mm.
            const double needed = wrappedTextHeight(texts[i], object.font, object.rect.width()) + 0.6;
            if (needed > object.rect.height())
                growths.push_back({object.rect.top(), object.rect.bottom(), needed - object.rect.height()});
        }
    }
    // A stretching object under another one first moves down by that one's growth and then
    // grows itself: what lies under both moves by the sum, not by the larger growth alone.
    std::sort(growths.begin(), growths.end(),
              [](const Growth& a, const Growth& b) { return a.designBottom < b.designBottom; });
    for (std::size_t i = 0; i < growths.size(); ++i) {
        // Example: A grows by 3 mm and B, below A, grows by 2 mm, so B's amount becomes 5 and an
        // object under B moves down 5 mm.
        double above = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (growths[j].designBottom <= growths[i].designTop + 0.01)
                above = std::max(above, growths[j].amount);
        growths[i].amount += above;
    }
    auto shiftFor = [&growths](const QRectF& rect) {
        double shift = 0;
        for (const Growth& g : growths)
            if (g.designBottom <= rect.top() + 0.01)
                shift = std::max(shift, g.amount);
        return shift;
    };

    for (std::size_t i = 0; i < band.objects.size(); ++i) {
        if (!shown[i])
            continue;
        const ObjectDef& object = band.objects[i];
        PageItem item;
        item.name = object.name;
        item.rect = object.rect.translated(0, shiftFor(object.rect));
        item.color = object.color;
        item.fill = object.fill;
        item.frame = object.frame;
        item.frameWidth = object.frameWidth;
        switch (object.kind) {
        case ObjectDef::Kind::Text:
            item.kind = PageItem::Kind::Text;
            item.text = texts[i];
            item.font = object.fontSlot;
            item.alignment = object.alignment;
            item.wrap = object.wrap;
            if (object.fit)
                fitOnOneLine(object, item);
            if (object.stretch && !item.text.isEmpty())
                item.rect.setHeight(
                    std::max(object.rect.height(),
                             wrappedTextHeight(item.text, object.font, object.rect.width()) + 0.6));
            break;
        case ObjectDef::Kind::Line:
            item.kind = PageItem::Kind::Line;
            break;
        case ObjectDef::Kind::Box:
            item.kind = PageItem::Kind::Box;
            break;
        case ObjectDef::Kind::Picture: {
            item.kind = PageItem::Kind::Picture;
            item.image = object.picture;
            // A picture given by setPicture wins; otherwise the source expression's bytes are
            // decoded on every render.
            if (!item.image && object.source) {
                QImage image;
                image.loadFromData(object.source->evaluate(*this).toByteArray());
                if (!image.isNull())
                    item.image = std::make_shared<const QImage>(std::move(image));
            }
            if (!item.image)
                continue; // no picture, or one that cannot be read: left out
            // keepAspect fits the image inside the box and centres it. Example: a 200x100 image in
            // a 40x40 mm box becomes 40x20 and sits 10 mm below the box's top.
            if (object.keepAspect) {
                const QSizeF fitted =
                    QSizeF(item.image->size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
                item.rect = QRectF(item.rect.topLeft() + QPointF((item.rect.width() - fitted.width()) / 2,
                                                                 (item.rect.height() - fitted.height()) / 2),
                                   fitted);
            }
            break;
        }
        case ObjectDef::Kind::Barcode: {
            // Whitespace around the value is trimmed, and an empty value prints nothing.
            const QString digits = formatValue(object.source->evaluate(*this)).trimmed();
            if (digits.isEmpty())
                continue;
            if (object.simbologia == ObjectDef::Simbologia::Code128) {
                item.kind = PageItem::Kind::Barcode;
                item.barcode =
                    std::make_shared<const SimboloBarras>(SimboloBarras::code128(digits, object.barcodeText));
                item.barcodeText = object.barcodeText;
                item.font = object.fontSlot;
                break;
            }
            if (object.simbologia == ObjectDef::Simbologia::QrCode) {
                item.kind = PageItem::Kind::Barcode;
                item.barcode = std::make_shared<const SimboloBarras>(SimboloBarras::qrCode(digits));
                item.barcodeText = false;
                // Square whatever the box: a stretched QR code does not read.
                const double lado = std::min(item.rect.width(), item.rect.height());
                item.rect = QRectF(item.rect.topLeft(), QSizeF(lado, lado));
                break;
            }
            // Any other symbology goes to ean13.
            try {
                item.kind = PageItem::Kind::Barcode;
                item.barcode =
                    std::make_shared<const SimboloBarras>(SimboloBarras::ean13(digits, object.barcodeText));
                item.barcodeText = object.barcodeText;
                item.font = object.fontSlot;
            } catch (const ReportError&) {
                // A code that is no EAN-13 still prints its digits, so the desk can type it.
                item.kind = PageItem::Kind::Text;
                item.text = digits;
                item.font = object.fontSlot;
                item.alignment = Qt::AlignCenter;
            }
            break;
        }
        }
        out.items.push_back(std::move(item));
    }
    if (band.stretch)
        for (const PageItem& item : out.items)
            out.height = std::max(out.height, item.rect.bottom());
    if (band.alternateFill.isValid() && m_line % 2 == 1)
        out.items.front().rect.setHeight(out.height);
    return out;
}

void ReportBuilder::runDataBand(const DataBandDef& data, int dataSlot)
{
    const Dataset& rows = *m_datasets[dataSlot];
    const int count = rows.rowCount();
    // An empty or hidden data band places nothing, not even its header or footer.
    if (count == 0 || !data.band.visible)
        return;
    const int levels = static_cast<int>(data.groups.size());

    // Group keys of every row, computed once; a group ends where its key or an outer
    // group's key changes.
    std::vector<std::vector<QString>> keys(levels, std::vector<QString>(count));
    for (int row = 0; row < count; ++row) {
        m_currentRow[dataSlot] = row;
        for (int level = 0; level < levels; ++level)
            keys[level][row] = formatValue(data.groups[level].condition->evaluate(*this));
    }
    auto startsGroup = [&](int level, int row) {
        if (row == 0)
            return true;
        // A change in an outer key also starts every inner group, even when the inner key repeats.
        for (int l = 0; l <= level; ++l)
            if (keys[l][row] != keys[l][row - 1])
                return true;
        return false;
    };
    auto groupEnd = [&](int level, int row) {
        int end = row + 1;
        while (end < count && !startsGroup(level, end))
            ++end;
        return end;
    };

    // m_line counts rows within the innermost group and drives the shading; m_lineThrough counts
    // rows across the whole band.
    m_lineThrough = 0;
    m_line = 0;
    m_column = 0;
    m_currentRow[dataSlot] = 0;
    // Aggregates in the data header see all rows of the band.
    m_scope = {&data, 0, count};
    const double rowHeight = data.band.height;
    if (data.header && data.header->visible) {
        place(*data.header, Role::Body, rowHeight);
        // startPage places a repeating header again on each new page until this band ends.
        if (data.header->repeatOnEveryPage)
            m_repeatHeader = &*data.header;
    }
    std::vector<int> groupStart(levels, 0);
    std::vector<int> groupStop(levels, count);
    for (int row = 0; row < count; ++row) {
        m_currentRow[dataSlot] = row;
        for (int level = 0; level < levels; ++level) {
            if (!startsGroup(level, row))
                continue;
            groupStart[level] = row;
            groupStop[level] = groupEnd(level, row);
            if (level == levels - 1)
                m_line = 0;
            const GroupDef& group = data.groups[level];
            if (group.header && group.header->visible) {
                m_column = 0;
                // The group header's aggregates cover its group, from this row up to groupStop.
                m_scope = {&data, row, groupStop[level]};
                // A group header never stays alone at the foot of a page.
                place(*group.header, Role::Body, rowHeight);
            }
        }
        ++m_line;
        ++m_lineThrough;
        // Aggregates in a row cover its innermost group, or all rows when the band has no groups.
        m_scope = {&data, levels ? groupStart[levels - 1] : 0, levels ? groupStop[levels - 1] : count};
        placeRow(data.band);
        // Close the groups that end after this row, innermost first.
        const bool last = row == count - 1;
        for (int level = levels - 1; level >= 0; --level) {
            // A group closes at the last row or where the next row starts it again; inner footers
            // are placed before outer ones.
            if (!last && !startsGroup(level, row + 1))
                continue;
            const GroupDef& group = data.groups[level];
            if (group.footer && group.footer->visible) {
                m_column = 0;
                m_scope = {&data, groupStart[level], row + 1};
                place(*group.footer);
            }
        }
    }
    m_repeatHeader = nullptr;
    m_column = 0;
    // The data footer reads fields from the last row, and its aggregates cover all rows.
    m_currentRow[dataSlot] = count - 1;
    m_scope = {&data, 0, count};
    if (data.footer && data.footer->visible)
        place(*data.footer);
    m_scope = {};
}

} // namespace tervano::reports
