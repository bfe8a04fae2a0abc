#pragma once

#include "reports/engine/expression.h"
#include "reports/engine/pagemodel.h"

#include <QDate>
#include <QTime>
#include <vector>

namespace tervano::reports {

class Report;
struct BandDef;
struct ObjectDef;
struct DataBandDef;
class Dataset;

// Lays a report out into pages: walks the data bands row by row, opens and closes groups,
// breaks pages where the next band does not fit, and evaluates every expression against
// the row, page and group it is printed for.
class ReportBuilder : public ExpressionEnv
{
public:
    explicit ReportBuilder(Report& report);
    PreparedReport build();

    int datasetSlot(const QString& dataset) const override;
    int columnSlot(int dataset, const QString& column) const override;
    int variableSlot(const QString& name) const override;
    bool hasDataBand(const QString& name) const override;
    QVariant field(int dataset, int column) const override;
    QVariant variable(int slot) const override;
    QVariant builtin(Builtin which) const override;
    QVariant aggregate(AggregateKind kind, const std::function<QVariant()>* argument,
                       const QString& band) override;

private:
    struct Placed
    {
        double height = 0;
        std::vector<PageItem> items;
    };
    struct Scope
    {
        const DataBandDef* band = nullptr;
        int begin = 0;
        int end = 0;
    };
    enum class Role
    {
        Body,
        Frame
    };

    void bindAll();
    void layout();
    void runDataBand(const DataBandDef& data, int dataSlot);
    Placed render(const BandDef& band);
    // Returns the height the band took.
    double place(const BandDef& band, Role role = Role::Body, double keepWithNext = 0);
    // A data band's row: across the line when the band has columns.
    void placeRow(const BandDef& band);
    void fitOnOneLine(const ObjectDef& object, PageItem& item);
    void startPage();
    void finishPage();
    void placeFooter(Page& page);
    double bodyLimit() const;
    int fontSlot(const FontStyle& style);
    bool usesTotalPages(bool pageFooter);

    Report& m_report;
    PreparedReport m_result;
    std::vector<const Dataset*> m_datasets;
    std::vector<int> m_currentRow;
    QDate m_today;
    QTime m_now;
    int m_totalPages = 0;
    bool m_deferFooters = false;
    int m_pageOverride = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    int m_line = 0;
    int m_lineThrough = 0;
    Scope m_scope;
    const BandDef* m_repeatHeader = nullptr;
    int m_column = 0;     // where the next row of a band with columns goes
    double m_lineTop = 0; // the top of that band's current line
};

} // namespace tervano::reports
