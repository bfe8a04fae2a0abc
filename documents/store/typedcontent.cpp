#include "documents/store/typedcontent.h"

#include <algorithm>

namespace tervano::documents {

namespace {

// Cell margins on both sides together, with a little air; the templates' tables use about
// 0.19 cm a side.
constexpr double kCellPadding = 12;
constexpr double kBoldFactor = 1.07;

// Advance of a character as a share of the font size, close to the common sans fonts
// (Arial and its metric twins): enough to size columns without measuring glyphs.
double advance(QChar c)
{
    if (c == u' ')
        return 0.278;
    if (c.isDigit())
        return 0.556;
    // Capitals run from 0.667 (A, B, E) to 0.944 (W), mostly above 0.7 (N, R, U, O): priced
    // at the narrow end, upper-case names such as "BRUNO" overflowed their column and broke
    // in the middle of the word.
    if (c.isUpper())
        return 0.75;
    if (c.isLower())
        return 0.5;
    return 0.333;
}

double textWidth(QStringView text, double pointSize, bool bold)
{
    double em = 0;
    for (const QChar c : text)
        em += advance(c);
    return em * pointSize * (bold ? kBoldFactor : 1.0);
}

// The widest word: a column narrower than that would break a word.
double longestWord(const QString& text, double pointSize, bool bold)
{
    double widest = 0;
    for (const QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, textWidth(word, pointSize, bold));
    return widest;
}

} // namespace

std::vector<double> fitColumnWidths(const TypedTable& table, double availablePoints)
{
    // Much as word processors fit a table to its contents: every column gets at least its
    // longest word; what room is left goes to the columns whose whole texts need more, in
    // proportion to how much more they need.
    const qsizetype columns = table.header.size();
    std::vector<double> minimum(static_cast<size_t>(columns)), preferred(static_cast<size_t>(columns));
    for (qsizetype c = 0; c < columns; ++c) {
        const auto i = static_cast<size_t>(c);
        // A heading may wrap between its words; the room goes to the data rows.
        minimum[i] = longestWord(table.header.at(c), table.headerPointSize, table.headerBold);
        preferred[i] = minimum[i];
        for (const QStringList& row : table.rows) {
            if (c >= row.size())
                continue;
            minimum[i] = std::max(minimum[i], longestWord(row.at(c), table.rowPointSize, false));
            preferred[i] = std::max(preferred[i], textWidth(row.at(c), table.rowPointSize, false));
        }
        minimum[i] += kCellPadding;
        preferred[i] += kCellPadding;
    }

    double sumMinimum = 0, sumPreferred = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        sumMinimum += minimum[static_cast<size_t>(c)];
        sumPreferred += preferred[static_cast<size_t>(c)];
    }
    if (sumPreferred <= availablePoints)
        return preferred;
    std::vector<double> widths = minimum;
    if (sumMinimum >= availablePoints) {
        for (double& w : widths)
            w *= availablePoints / sumMinimum;
        return widths;
    }
    const double room = availablePoints - sumMinimum;
    const double wanted = sumPreferred - sumMinimum;
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] += room * (preferred[i] - minimum[i]) / wanted;
    return widths;
}

} // namespace tervano::documents
