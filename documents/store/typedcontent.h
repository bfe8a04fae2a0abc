#pragma once

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace tervano::documents {

// Text typed into a document rather than replaced in it: paragraphs with their own size and
// weight, then optionally a table with a header row, placed at the start of the main text.
struct TypedParagraph
{
    QString text; // empty: a blank line
    double pointSize = 11;
    bool bold = false;
};

struct TypedTable
{
    QStringList header;
    double headerPointSize = 10;
    bool headerBold = true;
    std::vector<QStringList> rows; // each as long as the header
    double rowPointSize = 9;
};

struct TypedContent
{
    std::vector<TypedParagraph> paragraphs;
    std::optional<TypedTable> table;
};

// Column widths in points fitted to the longest text of each column, shrunk in proportion
// when together they would not fit into `availablePoints` (the page's text width).
std::vector<double> fitColumnWidths(const TypedTable& table, double availablePoints);

} // namespace tervano::documents
